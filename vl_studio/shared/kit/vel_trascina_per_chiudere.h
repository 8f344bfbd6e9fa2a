#pragma once
// Lets a bottom sheet follow a downward drag and close when pulled far or fast enough; it
// springs back otherwise (and when the close is refused, e.g. by the unsaved-text question).
// Drags are read anywhere on it without taking taps away from its content.

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace vl {

class VelTrascinaPerChiudere : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSoglia = 80;       // px of offset past which a release closes
    static constexpr double kVelocita = 700;    // px/s of downward release speed that closes
    static constexpr int kRitornoMs = 150;

    // With `barrierDismissible` off the child is shown unchanged and drags do nothing.
    VelTrascinaPerChiudere(QWidget* child, bool barrierDismissible, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    double offset() const { return m_offset; }
    bool isReturning() const;

    // One drag step of `dy` px (down is positive); the offset never goes below 0.
    void trascina(double dy);
    // The drag ended with a vertical speed in px/s (down is positive, 0 when unknown).
    void rilascia(double velocita);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOffset(double offset);
    void ritorna();
    bool isInside(QObject* object) const;

    QWidget* m_child;
    bool m_attivo;
    double m_offset = 0;
    double m_inizioRitorno = 0;
    QVariantAnimation* m_ritorno;
    // Pointer tracking.
    bool m_premuto = false;
    bool m_trascinando = false;
    QPointF m_pressione;
    QPointF m_ultimo;
    QPointer<QWidget> m_bersaglio;
    QElapsedTimer m_orologio;
    qint64 m_ultimoT = 0;
    double m_velocita = 0;
};

} // namespace vl
