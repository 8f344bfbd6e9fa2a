#include "vl_studio/features/overview/widgets/panoramica_dissolvenza.h"

#include "vl_studio/shared/motion/vel_movimento.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace vl::overview {

namespace {

constexpr std::chrono::milliseconds kDissolvenza{250};

} // namespace

PanoramicaDissolvenza::PanoramicaDissolvenza(const QString& testo, VelStileTesto stile, VelTesto::Getter colore, QWidget* parent)
    : QWidget(parent)
    , m_vecchio(new VelTesto(QString(), stile, colore, this))
    , m_nuovo(new VelTesto(testo, stile, colore, this))
    , m_animazione(new QVariantAnimation(this))
{
    m_vecchio->setGraphicsEffect(new QGraphicsOpacityEffect(m_vecchio));
    m_nuovo->setGraphicsEffect(new QGraphicsOpacityEffect(m_nuovo));
    m_vecchio->hide();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_animazione->setStartValue(0.0);
    m_animazione->setEndValue(1.0);
    connect(m_animazione, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { applica(value.toDouble()); });
    applica(1);
}

void PanoramicaDissolvenza::setText(const QString& testo)
{
    if (testo == m_nuovo->text())
        return;
    m_vecchio->setText(m_nuovo->text());
    m_nuovo->setText(testo);
    updateGeometry();
    resizeEvent(nullptr);
    m_animazione->stop();
    const auto durata = VelMovimento::per(this, kDissolvenza);
    if (durata.count() == 0) {
        applica(1);
        return;
    }
    m_vecchio->show();
    m_vecchio->lower();
    applica(0);
    m_animazione->setDuration(int(durata.count()));
    m_animazione->start();
}

bool PanoramicaDissolvenza::inDissolvenza() const
{
    return m_animazione->state() == QAbstractAnimation::Running;
}

void PanoramicaDissolvenza::applica(double t)
{
    static_cast<QGraphicsOpacityEffect*>(m_nuovo->graphicsEffect())->setOpacity(t);
    static_cast<QGraphicsOpacityEffect*>(m_vecchio->graphicsEffect())->setOpacity(1 - t);
    m_nuovo->graphicsEffect()->setEnabled(t < 1);
    if (t >= 1)
        m_vecchio->hide();
}

QSize PanoramicaDissolvenza::sizeHint() const
{
    return m_nuovo->sizeHint();
}

int PanoramicaDissolvenza::heightForWidth(int width) const
{
    return m_nuovo->heightForWidth(width);
}

void PanoramicaDissolvenza::resizeEvent(QResizeEvent*)
{
    m_nuovo->setGeometry(0, 0, width(), m_nuovo->heightForWidth(width()));
    m_vecchio->setGeometry(0, 0, width(), m_vecchio->heightForWidth(width()));
}

} // namespace vl::overview

#include "moc_panoramica_dissolvenza.cpp"
