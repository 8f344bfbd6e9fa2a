#pragma once
// A labelled input: the label (13 px semibold, secondary colour), 8 px, the input and, when
// given, 8 px and a hint (13 px, muted, line height 1.35). The input's accessible name is the
// label when it has none.

#include <QWidget>

namespace vl {

class VelTesto;

class VelCampoConEtichetta : public QWidget {
    Q_OBJECT
public:
    VelCampoConEtichetta(const QString& label, QWidget* input, const QString& hint = {}, QWidget* parent = nullptr);

    VelTesto* labelText() const { return m_label; }
    VelTesto* hintText() const { return m_hint; }
    QWidget* input() const { return m_input; }

private:
    VelTesto* m_label;
    QWidget* m_input;
    VelTesto* m_hint = nullptr;
};

} // namespace vl
