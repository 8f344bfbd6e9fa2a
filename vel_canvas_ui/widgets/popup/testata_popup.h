#pragma once
// The header of every editor pop-up card: a grab bar over the icon, the title and an optional
// close button. Dragging it drives the nearest Trascinamento above it; with none it does not
// drag.

#include <QRgb>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace velui {

class TestataPopup : public QWidget {
    Q_OBJECT
public:
    TestataPopup(const QString& title, const QString& icon = {}, std::optional<QRgb> iconColour = std::nullopt,
                 std::function<void()> onClose = {}, QWidget* parent = nullptr);

    QString title() const { return m_title; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elideTitle();

    QString m_title;
    QLabel* m_titleLabel;
    std::optional<QPoint> m_lastGlobal;
    bool m_dragged = false;
};

} // namespace velui
