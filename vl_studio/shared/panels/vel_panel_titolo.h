#pragma once
// The title row of a panel: the title (17 px bold, primary colour), which wraps within the
// width left beside the close button, then VelTastoChiudi; a gap below (16, 8 or 0).

#include <QWidget>

namespace vl {

class VelTastoChiudi;
class VelTesto;

class VelPanelTitolo : public QWidget {
    Q_OBJECT
public:
    explicit VelPanelTitolo(const QString& title, int bottomGap = 16, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    VelTesto* titleLabel() const { return m_title; }
    VelTastoChiudi* closeButton() const { return m_close; }

private:
    VelTesto* m_title;
    VelTastoChiudi* m_close;
};

} // namespace vl
