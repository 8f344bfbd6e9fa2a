#pragma once
// The kit's busy indicator: a turning arc, painted by the widgets that show one.

#include <QColor>
#include <QObject>
#include <QRectF>

class QPainter;
class QVariantAnimation;
class QWidget;

namespace vl {

void paintVelSpinner(QPainter& painter, const QRectF& box, const QColor& colour, double stroke, double angle);

// Turns while running and repaints its widget; the angle to paint is angle().
class VelSpinnerClock : public QObject {
    Q_OBJECT
public:
    explicit VelSpinnerClock(QWidget* widget);

    void setRunning(bool running);
    bool isRunning() const;
    double angle() const { return m_angle; }

private:
    QWidget* m_widget;
    QVariantAnimation* m_animation;
    double m_angle = 0;
};

} // namespace vl
