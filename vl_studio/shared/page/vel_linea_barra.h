#pragma once
// The drag edge of a side navigation: an 8 px strip with a short rounded line in its middle.
// Dragging reports the horizontal movement, a double click asks for the default width, and
// while focused the arrow keys move it by 10. Screen readers see a slider.

#include <QWidget>

class QVariantAnimation;

namespace vl {

class VelThemeLink;

class VelLineaBarra : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLarghezza = 8;
    static constexpr int kPassoTasto = 10;

    // `chiave` becomes the object name.
    explicit VelLineaBarra(const QString& chiave, QWidget* parent = nullptr);

    bool isHighlighted() const { return m_hovered || m_dragging || hasFocus(); }
    bool isDragging() const { return m_dragging; }
    // The colour the line is drawn in now.
    QRgb lineColor() const;

    QSize sizeHint() const override { return {kLarghezza, 36}; }

Q_SIGNALS:
    void dragged(double distanza);
    void resetRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void highlightChanged();

    bool m_hovered = false;
    bool m_dragging = false;
    double m_lastX = 0;
    double m_mix = 0; // 0: border colour, 1: primary text colour
    QVariantAnimation* m_animation;
    VelThemeLink* m_theme;
};

} // namespace vl
