#pragma once
// The list of a canvas menu: one row per item (a divider where asked), answering the index of
// the chosen row. showCanvasMenu maps it back to the item's value.

#include <QList>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <optional>

namespace velui {

struct CanvasMenuRiga {
    QString label{};
    QString key{};
    bool enabled = true;
    bool divider = false;
};

class CanvasMenuLista : public QWidget {
    Q_OBJECT
public:
    CanvasMenuLista(const QList<CanvasMenuRiga>& rows, std::optional<QRgb> colour, QWidget* parent = nullptr);

Q_SIGNALS:
    void scelta(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_colour;
};

} // namespace velui
