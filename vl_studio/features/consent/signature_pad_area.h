#pragma once
// The signature pad's drawing area: white, rounded, its strokes drawn as they will be exported.
// A press starts a stroke, a drag with the button (or finger) down extends the last one.

#include "vl_studio/features/consent/tratti_firma.h"

#include <QWidget>

namespace vl {
class VelThemeLink;
}  // namespace vl

namespace vl::consent {

class SignaturePadArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAltezza = 200;

    explicit SignaturePadArea(QWidget* parent = nullptr);

    const TrattiFirma& tratti() const { return m_tratti; }
    // A pan start at `punto` (a new stroke) and a pan update (appended to the last stroke).
    void inizia(QPointF punto);
    void estendi(QPointF punto);
    void cancella();

Q_SIGNALS:
    void trattiCambiati();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TrattiFirma m_tratti;
    VelThemeLink* m_theme;
};

} // namespace vl::consent
