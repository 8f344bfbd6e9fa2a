#include "vl_studio/features/consent/prima_di_lavorare_voce.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace vl::consent {

namespace {

constexpr int kIconaVoce = 20;
constexpr int kIconaStato = 16;

QLabel* etichettaMuta(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

PrimaDiLavorareVoce::PrimaDiLavorareVoce(const QString& icona, const QString& etichetta, const QString& key,
                                         QWidget* parent)
    : QAbstractButton(parent)
    , m_icona(icona)
    , m_figura(etichettaMuta(this))
    , m_etichetta(etichettaMuta(this))
    , m_statoIcona(etichettaMuta(this))
    , m_statoTesto(etichettaMuta(this))
    , m_chevron(etichettaMuta(this))
{
    setObjectName(key);
    setText(etichetta);
    setAccessibleName(etichetta);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(kAltezzaMinima);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_etichetta->setText(etichetta);
    m_etichetta->setWordWrap(true);
    m_statoTesto->setObjectName(key + QStringLiteral("_stato"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 8, 0, 8);
    riga->setSpacing(10);
    riga->addWidget(m_figura);
    riga->addWidget(m_etichetta, 1);
    riga->addWidget(m_statoIcona);
    riga->addSpacing(-6);
    riga->addWidget(m_statoTesto);
    riga->addWidget(m_chevron);
    m_theme = new VelThemeLink(this, [this] { aggiorna(); });
    aggiorna();
}

void PrimaDiLavorareVoce::setStato(std::optional<bool> fatto)
{
    m_stato = fatto;
    aggiorna();
}

void PrimaDiLavorareVoce::aggiorna()
{
    m_figura->setPixmap(velIcon(m_icona, QColor::fromRgba(velTextSecondary(this)), kIconaVoce));
    m_chevron->setPixmap(velIcon(VelIcone::chevronRight, QColor::fromRgba(velTextMuted(this)), kIconaVoce));
    m_statoIcona->setVisible(m_stato.has_value());
    m_statoTesto->setVisible(m_stato.has_value());
    if (!m_stato) {
        m_statoTesto->clear();
        return;
    }
    const QColor colore = QColor::fromRgba(*m_stato ? kVerdeFatto : kAmbraManca);
    m_statoIcona->setPixmap(velIcon(*m_stato ? VelIcone::checkCircle : VelIcone::errorOutline, colore, kIconaStato));
    m_statoTesto->setText(t(*m_stato ? "consent.ready_done" : "consent.ready_missing"));
    m_statoTesto->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(colore.name()));
}

QSize PrimaDiLavorareVoce::sizeHint() const
{
    const QSize contenuto = layout() ? layout()->sizeHint() : QSize();
    return {contenuto.width(), std::max(kAltezzaMinima, contenuto.height())};
}

void PrimaDiLavorareVoce::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor::fromRgba(velBorder(this)), 1));
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}

} // namespace vl::consent

#include "moc_prima_di_lavorare_voce.cpp"
