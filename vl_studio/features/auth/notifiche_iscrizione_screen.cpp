#include "vl_studio/features/auth/notifiche_iscrizione_screen.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/features/auth/schermo_centrato.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include "platform/async/exception_text.h"
#include "platform/async/with_timeout.h"
#include "platform/async/zone_handler.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vl::auth {

NotificheIscrizioneScreen::NotificheIscrizioneScreen(PortaNotificheIscrizione porta, QWidget* parent)
    : QWidget(parent)
    , m_porta(std::move(porta))
{
    setObjectName(QStringLiteral("notifiche_iscrizione_screen"));
    QVBoxLayout* col = colonnaCentrata(this);

    // The studio's icon set has no bell: the glyph stands in, in the accent colour.
    auto* campana = rigaCentrata(QStringLiteral("\U0001F514"), {}, 64, false);
    campana->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velAccent(this)).name()));
    col->addWidget(campana);
    col->addWidget(rigaCentrata(t("iscrizione.notifiche_titolo"), QStringLiteral("notifiche_iscrizione_titolo"), 24, true));
    auto* sotto = rigaCentrata(t("iscrizione.notifiche_sotto"), {}, 14, false);
    sotto->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextSecondary(this)).name()));
    col->addWidget(sotto);
    m_si = new VelTastoPopup(t("iscrizione.notifiche_si"), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                             QStringLiteral("notifiche_iscrizione_si"));
    col->addWidget(m_si);
    m_nonOra = new VelTastoPopup(t("iscrizione.notifiche_non_ora"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                 QStringLiteral("notifiche_iscrizione_non_ora"));
    col->addWidget(m_nonOra, 0, Qt::AlignHCenter);

    connect(m_si, &QAbstractButton::clicked, this, [this] { velplat::start(si()); });
    connect(m_nonOra, &QAbstractButton::clicked, this, [this] { nonOra(); });
}

void NotificheIscrizioneScreen::nonOra()
{
    if (m_occupato)
        return;
    if (m_porta.naviga)
        m_porta.naviga(QStringLiteral("/"));
}

QCoro::Task<> NotificheIscrizioneScreen::si()
{
    if (m_occupato)
        co_return;
    // Busy stays set: the screen is left in every case.
    m_occupato = true;
    m_si->setBusy(true);
    m_si->setEnabled(false);
    m_nonOra->setEnabled(false);
    if (m_porta.cancellaPermesso)
        m_porta.cancellaPermesso();
    QPointer<NotificheIscrizioneScreen> self(this);
    if (m_porta.registraPush) {
        try {
            QCoro::Task<> registrazione = m_porta.registraPush();
            const std::chrono::milliseconds limite = m_limite;
            co_await velplat::withTimeout(std::move(registrazione), limite);
        } catch (...) {
            qWarning().noquote() << "Notifiche dopo il benvenuto: " + velplat::exceptionText(std::current_exception());
        }
    } else {
        qInfo() << "[notifiche] push registration is not available in this build";
    }
    if (!self)
        co_return;
    if (m_porta.naviga)
        m_porta.naviga(QStringLiteral("/"));
}

} // namespace vl::auth

#include "moc_notifiche_iscrizione_screen.cpp"
