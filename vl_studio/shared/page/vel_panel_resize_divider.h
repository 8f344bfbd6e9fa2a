#pragma once
// The divider between two panes: an 8 px strip with a thin vertical line that thickens and
// lightens under the pointer. Dragging reports the horizontal movement; with a tooltip text it
// shows that text after 400 ms of hovering.

#include "vl_studio/shared/kit/vel_spazio.h"

#include "platform/async/debounce.h"

#include <QWidget>

class QVariantAnimation;

namespace vl {

class VelThemeLink;

class VelPanelResizeDivider : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLarghezza = VelMisura::divisorePannelli;
    static constexpr int kRitardoSuggerimento = 400; // ms

    // An empty tooltip text shows no tooltip.
    explicit VelPanelResizeDivider(const QString& suggerimento = {}, QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    // The line as drawn now: its width and colour.
    double lineWidth() const;
    QRgb lineColor() const;
    QString suggerimento() const { return m_suggerimento; }

    QSize sizeHint() const override { return {kLarghezza, 40}; }

Q_SIGNALS:
    void dragged(double distanza);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setHovered(bool hovered);

    QString m_suggerimento;
    bool m_hovered = false;
    bool m_dragging = false;
    double m_lastX = 0;
    double m_mix = 0; // 0: resting line, 1: hovered line
    QVariantAnimation* m_animation;
    VelThemeLink* m_theme;
    velplat::Debounce m_tooltip;
};

} // namespace vl
