#include "vl_studio/features/overview/screen/opzioni_controlli.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vl::overview {

PanoramicaInterruttore::PanoramicaInterruttore(const QString& key, QWidget* parent)
    : QAbstractButton(parent)
    , m_tema(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(key);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void PanoramicaInterruttore::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF traccia = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fondo = QColor::fromRgba(isChecked() ? velAccent(this) : velBorder(this));
    if (!isEnabled())
        fondo.setAlphaF(0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fondo);
    painter.drawRoundedRect(traccia, traccia.height() / 2, traccia.height() / 2);
    const double d = traccia.height() - 6;
    const double x = isChecked() ? traccia.right() - 3 - d : traccia.left() + 3;
    painter.setBrush(QColor::fromRgba(isChecked() ? velOnAccent(this) : kVelBianco));
    painter.drawEllipse(QRectF(x, traccia.top() + 3, d, d));
}

RigaInterruttore::RigaInterruttore(const QString& titolo, const QString& key, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(key + QStringLiteral("_riga"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 6, 0, 6);
    riga->setSpacing(12);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(2);
    m_titolo = new VelTesto(titolo, {15, 500}, velTextPrimary, this);
    m_sottotitolo = new VelTesto({}, {12.5, 400}, velTextSecondary, this);
    m_sottotitolo->setVisible(false);
    testi->addWidget(m_titolo);
    testi->addWidget(m_sottotitolo);
    m_switch = new PanoramicaInterruttore(key, this);
    riga->addLayout(testi, 1);
    riga->addWidget(m_switch, 0, Qt::AlignVCenter);
}

void RigaInterruttore::setSottotitolo(const QString& testo)
{
    m_sottotitolo->setText(testo);
    m_sottotitolo->setVisible(!testo.isEmpty());
}

void RigaInterruttore::setAcceso(bool on)
{
    const QSignalBlocker zitto(m_switch);
    m_switch->setChecked(on);
}

void RigaInterruttore::setAttivo(bool attivo)
{
    m_switch->setEnabled(attivo);
    m_titolo->setColore(VelTesto::Colore(attivo ? static_cast<VelTesto::Getter>(velTextPrimary) : static_cast<VelTesto::Getter>(velTextMuted)));
}

PanoramicaCursore::PanoramicaCursore(double minimo, double massimo, int passi, double valore,
                                     std::function<QString(double)> etichetta, std::function<void(double)> onCambia,
                                     const QString& key, QWidget* parent)
    : QWidget(parent)
    , m_minimo(minimo)
    , m_passo((massimo - minimo) / passi)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_testo(std::move(etichetta))
{
    if (!key.isEmpty())
        m_slider->setObjectName(key);
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(10);
    m_slider->setRange(0, passi);
    m_slider->setPageStep(1);
    const double mostrato = std::clamp(valore, minimo, massimo);
    m_slider->setValue(static_cast<int>(std::lround((mostrato - minimo) / m_passo)));
    riga->addWidget(m_slider, 1);
    if (m_testo) {
        m_etichetta = new VelTesto(m_testo(mostrato), {13, 600}, velTextSecondary, this);
        m_etichetta->setMinimumWidth(40);
        m_etichetta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        riga->addWidget(m_etichetta);
    }
    connect(m_slider, &QSlider::valueChanged, this, [this, onCambia = std::move(onCambia)](int) {
        const double nuovo = this->valore();
        if (m_etichetta)
            m_etichetta->setText(m_testo(nuovo));
        if (onCambia)
            onCambia(nuovo);
    });
}

double PanoramicaCursore::valore() const
{
    return m_minimo + m_slider->value() * m_passo;
}

QString PanoramicaCursore::etichetta() const
{
    return m_etichetta ? m_etichetta->text() : QString();
}

} // namespace vl::overview

#include "moc_opzioni_controlli.cpp"
