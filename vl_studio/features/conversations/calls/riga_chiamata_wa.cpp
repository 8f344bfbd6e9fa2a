#include "vl_studio/features/conversations/calls/riga_chiamata_wa.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace vl::conversations {

namespace {

constexpr int kIcona = 14;
constexpr int kRaggio = 12;

QString chiaveTesto(const ChiamataWa& chiamata)
{
    const bool uscita = chiamata.direzione == QLatin1String("uscita");
    const QString& stato = chiamata.stato;
    if (stato == QLatin1String("squilla"))
        return uscita ? QStringLiteral("conversations.chiamata_uscita_squilla")
                      : QStringLiteral("conversations.chiamata_entrata_squilla");
    if (stato == QLatin1String("in_corso"))
        return QStringLiteral("conversations.chiamata_in_corso");
    if (stato == QLatin1String("finita"))
        return uscita ? QStringLiteral("conversations.chiamata_uscita_finita")
                      : QStringLiteral("conversations.chiamata_entrata_finita");
    if (stato == QLatin1String("persa"))
        return uscita ? QStringLiteral("conversations.chiamata_uscita_senza_risposta")
                      : QStringLiteral("conversations.chiamata_entrata_persa");
    if (stato == QLatin1String("rifiutata"))
        return uscita ? QStringLiteral("conversations.chiamata_uscita_rifiutata")
                      : QStringLiteral("conversations.chiamata_entrata_rifiutata");
    return QStringLiteral("conversations.chiamata_non_riuscita");
}

} // namespace

RigaChiamataWa::RigaChiamataWa(ChiamataWa chiamata, QWidget* parent)
    : QWidget(parent)
    , m_chiamata(std::move(chiamata))
{
    setObjectName(QStringLiteral("riga_chiamata_wa"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(12, 8, 12, 8);
    fila->addStretch(1);
    m_pillola = new QWidget(this);
    m_pillola->setObjectName(QStringLiteral("riga_chiamata_wa_pillola"));
    m_pillola->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* dentro = new QHBoxLayout(m_pillola);
    dentro->setContentsMargins(10, 4, 12, 4);
    dentro->setSpacing(6);
    m_icona = new QLabel(m_pillola);
    m_icona->setObjectName(QStringLiteral("riga_chiamata_wa_icona"));
    m_icona->setFixedSize(kIcona, kIcona);
    m_testo = new QLabel(m_pillola);
    m_testo->setObjectName(QStringLiteral("riga_chiamata_wa_testo"));
    m_testo->setTextFormat(Qt::PlainText);
    m_testo->setWordWrap(true);
    dentro->addWidget(m_icona, 0, Qt::AlignTop);
    dentro->addWidget(m_testo, 1);
    fila->addWidget(m_pillola);
    fila->addStretch(1);
    m_tema = new VelThemeLink(this, [this] { aggiorna(); });
    aggiorna();
}

QString RigaChiamataWa::testo(const S& testi, const ChiamataWa& chiamata)
{
    const QString chiave = chiaveTesto(chiamata);
    if (chiamata.stato == QLatin1String("finita"))
        return testi.t(chiave, {{QStringLiteral("durata"), ChiamataWa::durataLeggibile(chiamata.durataSecondi)}});
    return testi.t(chiave);
}

QRgb RigaChiamataWa::colore() const
{
    return m_chiamata.daRichiamare() ? kVelRosso : velTextMuted(this);
}

QString RigaChiamataWa::icona() const
{
    if (m_chiamata.daRichiamare())
        return VelIcone::callMissed;
    return m_chiamata.direzione == QLatin1String("uscita") ? VelIcone::callMade : VelIcone::callReceived;
}

void RigaChiamataWa::aggiorna()
{
    const QColor tinta = QColor::fromRgba(colore());
    m_icona->setPixmap(velIcon(icona(), tinta, kIcona));
    m_testo->setText(testo(S::current(), m_chiamata));
    m_testo->setFont(VelTheme::of(this)->font(12));
    QPalette tavolozza = m_testo->palette();
    tavolozza.setColor(QPalette::WindowText, tinta);
    m_testo->setPalette(tavolozza);
    setAccessibleName(m_testo->text());
    adattaTesto();
    update();
}

void RigaChiamataWa::adattaTesto()
{
    const QMargins fuori = layout()->contentsMargins();
    const QMargins dentro = m_pillola->layout()->contentsMargins();
    const int disponibile = width() - fuori.left() - fuori.right() - dentro.left() - dentro.right() - kIcona
        - m_pillola->layout()->spacing();
    const int riga = m_testo->fontMetrics().horizontalAdvance(m_testo->text()) + 2;
    m_testo->setMinimumWidth(std::max(0, std::min(riga, disponibile)));
}

void RigaChiamataWa::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    adattaTesto();
}

void RigaChiamataWa::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QColor bordo = QColor::fromRgba(colore());
    bordo.setAlphaF(0.4);
    pittore.setPen(QPen(bordo, 1));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawRoundedRect(QRectF(m_pillola->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), kRaggio, kRaggio);
}

} // namespace vl::conversations

#include "moc_riga_chiamata_wa.cpp"
