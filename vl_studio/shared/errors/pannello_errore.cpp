#include "vl_studio/shared/errors/pannello_errore.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vl_studio/core/errors/segnalazione_supporto.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vl {

namespace {

std::shared_ptr<SegnalazioneSupporto>& segnalazioneInstallata()
{
    static std::shared_ptr<SegnalazioneSupporto> segnalazione;
    return segnalazione;
}

QString t(const QString& key)
{
    return S::current().t(key);
}

QCoro::Task<> inviaSegnalazione(std::shared_ptr<SegnalazioneSupporto> segnalazione, std::optional<QString> dove,
                                std::exception_ptr errore)
{
    if (!segnalazione)
        throw std::runtime_error("support report not available");
    co_await segnalazione->invia(std::move(dove), std::move(errore));
}

void colora(QWidget* widget, QRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    widget->setPalette(palette);
}

} // namespace

void setSegnalazioneSupporto(std::shared_ptr<SegnalazioneSupporto> segnalazione)
{
    segnalazioneInstallata() = std::move(segnalazione);
}

QString iconaDelGenere(GenereErrore genere)
{
    switch (genere) {
    case GenereErrore::rete:
        return VelIcone::cloudOff;
    case GenereErrore::scaduta:
    case GenereErrore::permesso:
        return VelIcone::lock;
    default:
        return VelIcone::errorOutline;
    }
}

VelTastoSupporto::VelTastoSupporto(std::optional<QString> dove, std::exception_ptr errore, int iconSize, QWidget* parent)
    : QAbstractButton(parent)
    , m_dove(std::move(dove))
    , m_errore(std::move(errore))
    , m_iconSize(iconSize)
    , m_theme(new VelThemeLink(this, [this] {
        updateGeometry();
        update();
    }))
{
    setObjectName(QStringLiteral("errore_invia_supporto"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setStato(StatoInvio::fermo);
    connect(this, &QAbstractButton::clicked, this, &VelTastoSupporto::invia);
}

void VelTastoSupporto::setStato(StatoInvio stato)
{
    m_stato = stato;
    const char* key = stato == StatoInvio::fermo     ? "errori.invia_supporto"
                      : stato == StatoInvio::inCorso ? "errori.invio_in_corso"
                                                     : "errori.gia_inviato";
    setText(t(QString::fromLatin1(key)));
    setAccessibleName(text());
    setEnabled(stato == StatoInvio::fermo);
    updateGeometry();
    update();
}

void VelTastoSupporto::invia()
{
    if (m_stato != StatoInvio::fermo)
        return;
    setStato(StatoInvio::inCorso);
    // The door is taken now: the notice still shows if this button goes away meanwhile,
    // but only the button's own state change is skipped then.
    auto run = [](QPointer<VelTastoSupporto> self, PortaAvvisi porta, std::optional<QString> dove,
                  std::exception_ptr errore) -> QCoro::Task<> {
        bool riuscito = false;
        try {
            co_await inviaSegnalazione(segnalazioneInstallata(), std::move(dove), std::move(errore));
            riuscito = true;
        } catch (...) {
            qWarning().noquote() << "[errori] segnalazione non inviata:"
                                 << velplat::exceptionText(std::current_exception());
        }
        if (!self)
            co_return;
        if (riuscito) {
            self->setStato(StatoInvio::inviato);
            porta.mostra(t(QStringLiteral("errori.inviato")));
        } else {
            self->setStato(StatoInvio::fermo);
            porta.mostra(t(QStringLiteral("errori.invio_fallito")), {.errore = true});
        }
    };
    velplat::start(run(QPointer<VelTastoSupporto>(this), PortaAvvisi::di(this), m_dove, m_errore));
}

QSize VelTastoSupporto::sizeHint() const
{
    const QFont font = m_theme->theme()->font(m_iconSize > 16 ? 14 : 12, QFont::DemiBold);
    return {VelTheme::textWidth(font, text()) + m_iconSize + 6 + 20, std::max(32, m_iconSize + 12)};
}

void VelTastoSupporto::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = QColor::fromRgba(velAccent(this));
    if (!isEnabled())
        colour = QColor::fromRgba(velTextMuted(this));
    if (isDown() || hasFocus()) {
        QColor back = colour;
        back.setAlphaF(0.1f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(back);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    const QString icon = m_stato == StatoInvio::inviato ? VelIcone::check : VelIcone::supportAgent;
    const int y = (height() - m_iconSize) / 2;
    painter.drawPixmap(10, y, velIcon(icon, colour, m_iconSize));
    painter.setPen(colour);
    painter.setFont(m_theme->theme()->font(m_iconSize > 16 ? 14 : 12, QFont::DemiBold));
    painter.drawText(rect().adjusted(10 + m_iconSize + 6, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

PannelloErrore::PannelloErrore(std::exception_ptr errore, std::optional<QString> dove, std::function<void()> onRetry,
                               QWidget* parent)
    : QWidget(parent)
    , m_leggibile(leggiErrore(errore))
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("pannello_errore"));
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(12);
    m_icona = new QLabel(this);
    m_icona->setObjectName(QStringLiteral("errore_icona"));
    m_icona->setProperty("icona", iconaDelGenere(m_leggibile.genere()));
    column->addWidget(m_icona, 0, Qt::AlignHCenter);
    m_frase = new QLabel(t(m_leggibile.chiaveFrase()), this);
    m_frase->setObjectName(QStringLiteral("errore_frase"));
    m_frase->setTextFormat(Qt::PlainText);
    m_frase->setWordWrap(true);
    m_frase->setAlignment(Qt::AlignCenter);
    column->addWidget(m_frase);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    if (onRetry) {
        auto* retry = new VelTastoPopup(t(QStringLiteral("common.retry")), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                        QStringLiteral("errore_riprova"), this);
        connect(retry, &QAbstractButton::clicked, this, [onRetry]() { onRetry(); });
        buttons->addWidget(retry);
    }
    buttons->addWidget(new VelTastoSupporto(std::move(dove), std::move(errore), 18, this));
    buttons->addStretch();
    column->addLayout(buttons);
    refresh();
}

void PannelloErrore::refresh()
{
    m_icona->setPixmap(velIcon(m_icona->property("icona").toString(), QColor::fromRgba(kVelRosso), 44));
    m_frase->setFont(m_theme->theme()->font(14));
    colora(m_frase, velTextSecondary(this));
}

RigaErrore::RigaErrore(std::exception_ptr errore, std::optional<QString> dove, QWidget* parent)
    : QWidget(parent)
    , m_leggibile(leggiErrore(errore))
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("riga_errore"));
    if (!m_leggibile.dettaglio().trimmed().isEmpty())
        qInfo().noquote() << "[errori] errore a schermo:" << m_leggibile.dettaglio();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_icona = new QLabel(this);
    m_icona->setObjectName(QStringLiteral("errore_icona"));
    m_icona->setProperty("icona", iconaDelGenere(m_leggibile.genere()));
    row->addWidget(m_icona, 0, Qt::AlignTop);
    m_frase = new QLabel(t(m_leggibile.chiaveFrase()), this);
    m_frase->setObjectName(QStringLiteral("errore_frase"));
    m_frase->setTextFormat(Qt::PlainText);
    m_frase->setWordWrap(true);
    row->addWidget(m_frase, 1, Qt::AlignTop);
    row->addWidget(new VelTastoSupporto(std::move(dove), std::move(errore), 15, this), 0, Qt::AlignTop);
    refresh();
}

void RigaErrore::refresh()
{
    m_icona->setPixmap(velIcon(m_icona->property("icona").toString(), QColor::fromRgba(kVelRosso), 16));
    m_frase->setFont(m_theme->theme()->font(12));
    colora(m_frase, kVelRosso);
}

} // namespace vl

#include "moc_pannello_errore.cpp"
