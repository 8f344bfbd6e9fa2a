#pragma once
// Lets a dashboard block fade in while rising 12 pixels into place when it first appears,
// later blocks a little after earlier ones (60 ms per position, at most 6 positions).

#include <QWidget>

#include <chrono>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace vl::overview {

class PanoramicaEntrata : public QWidget {
    Q_OBJECT
public:
    PanoramicaEntrata(int indice, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    // The wait before the rise, and the whole animation (wait included).
    std::chrono::milliseconds ritardo() const;
    std::chrono::milliseconds durata() const;
    // 0 before the rise, 1 once in place.
    double progresso() const { return m_progresso; }
    bool avviata() const { return m_avviata; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applica(double t);

    int m_indice;
    QWidget* m_child;
    QGraphicsOpacityEffect* m_opacita;
    QVariantAnimation* m_animazione;
    double m_progresso = 0;
    bool m_avviata = false;
};

} // namespace vl::overview
