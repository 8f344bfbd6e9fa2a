#include "vl_studio/features/conversations/change_artist_dialog.h"

#include "vl_studio/features/conversations/artist_assignment_repository.h"
#include "vl_studio/features/conversations/conversation_facts.h"
#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/studio/visible_studio_artists.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/async/exception_text.h"
#include "platform/state/provider_container.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

constexpr int kLarghezzaMassima = 420;

QString testo(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

QString primoNonVuoto(const Json& voce, std::initializer_list<const char*> chiavi)
{
    for (const char* chiave : chiavi) {
        const QString valore = rigaTesto(voce, chiave);
        if (!valore.isEmpty())
            return valore;
    }
    return QString();
}

void avvisaErrore(const QPointer<QWidget>& contesto, const std::exception_ptr& errore, const char* quando)
{
    qWarning().noquote() << QStringLiteral("[conversazioni] ") + QString::fromLatin1(quando) + QStringLiteral(": ")
                                + velplat::exceptionText(errore);
    if (contesto)
        mostraAvviso(contesto, fraseErrore(errore), {.errore = true});
}

QCoro::Task<Json> caricaArtisti(velplat::ProviderContainer* container, ChangeArtistOpzioni opzioni)
{
    const bool ospitante = opzioni.hostStudioId && !opzioni.hostStudioId->trimmed().isEmpty();
    if (ospitante || opzioni.artistPortal) {
        const std::shared_ptr<ArtistAssignmentRepository> repository = container->read(artistAssignmentRepositoryProvider);
        const std::optional<QString> host = ospitante ? opzioni.hostStudioId : std::nullopt;
        Json artisti = co_await repository->fetchPortalArtists(host);
        co_return artisti;
    }
    Json artisti = co_await container->readFuture(artistsProvider);
    co_return artisti;
}

QCoro::Task<> inviaScelta(velplat::ProviderContainer* container, QString clientId, QString identita,
                          ChangeArtistOpzioni opzioni)
{
    const std::shared_ptr<ArtistAssignmentRepository> repository = container->read(artistAssignmentRepositoryProvider);
    const bool ospitante = opzioni.hostStudioId && !opzioni.hostStudioId->trimmed().isEmpty();
    if (ospitante || opzioni.artistPortal) {
        const std::optional<QString> host = ospitante ? opzioni.hostStudioId : std::nullopt;
        co_await repository->reassignBooking(clientId, identita, host);
        co_return;
    }
    const bool giaPagato = opzioni.crmData && conversationClientAlreadyPaid(*opzioni.crmData);
    co_await repository->relayToArtist(clientId, identita, giaPagato);
}

// The lists that show who follows the client are read again.
void invalidaListeArtista(velplat::ProviderContainer& container)
{
    container.invalidate(artistPendingProvider);
    container.invalidate(artistBookingsProvider);
    artistCalendarProvider.invalidateAll(container);
    container.invalidate(artistChatConversationsProvider);
}

QCoro::Task<bool> confermaScelta(QPointer<QWidget> contesto, QPointer<ChangeArtistPanel> pannello,
                                 velplat::ProviderContainer* container, QString clientId, ChangeArtistOpzioni opzioni)
{
    if (!pannello || pannello->inCorso())
        co_return false;
    const QString identita = pannello->selezionata().trimmed();
    if (identita.isEmpty())
        co_return false;
    pannello->setInCorso(true);
    std::exception_ptr errore;
    try {
        co_await inviaScelta(container, clientId, identita, opzioni);
    } catch (...) {
        errore = std::current_exception();
    }
    if (pannello)
        pannello->setInCorso(false);
    if (errore) {
        avvisaErrore(contesto, errore, "artista non cambiato");
        co_return false;
    }
    qInfo().noquote() << QStringLiteral("[conversazioni] artista della conversazione cambiato");
    invalidaListeArtista(*container);
    if (contesto)
        mostraAvviso(contesto, testo("conversations.change_artist_success"));
    co_return true;
}

} // namespace

ArtistaDaScegliere artistaDaScegliere(const Json& voce)
{
    return ArtistaDaScegliere{primoNonVuoto(voce, {"slug", "id"}), primoNonVuoto(voce, {"name", "display_name", "slug", "id"})};
}

QString identitaIniziale(const QList<ArtistaDaScegliere>& artisti, const std::optional<QString>& currentArtistSlug)
{
    if (artisti.isEmpty())
        return QString();
    if (currentArtistSlug) {
        for (const ArtistaDaScegliere& artista : artisti) {
            if (artista.identita == *currentArtistSlug)
                return artista.identita;
        }
    }
    return artisti.first().identita;
}

ChangeArtistPanel::ChangeArtistPanel(QList<ArtistaDaScegliere> artisti, const QString& selezionata, QWidget* parent)
    : QWidget(parent)
    , m_artisti(std::move(artisti))
{
    setObjectName(QStringLiteral("conversations_change_artist"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(6);

    auto* intestazione = new QHBoxLayout;
    intestazione->setSpacing(6);
    auto* icona = new QLabel(this);
    icona->setPixmap(velIcon(VelIcone::person, QColor::fromRgba(velTextSecondary(this)), 18));
    intestazione->addWidget(icona);
    auto* etichetta = new QLabel(testo("conversations.relay_select_artist"), this);
    intestazione->addWidget(etichetta, 1);
    colonna->addLayout(intestazione);

    m_scelta = new QComboBox(this);
    m_scelta->setObjectName(QStringLiteral("conversations_change_artist_picker"));
    m_scelta->setAccessibleName(testo("conversations.relay_select_artist"));
    etichetta->setBuddy(m_scelta);
    int indice = -1;
    for (int i = 0; i < m_artisti.size(); ++i) {
        m_scelta->addItem(m_artisti.at(i).testo, m_artisti.at(i).identita);
        if (indice < 0 && m_artisti.at(i).identita == selezionata)
            indice = i;
    }
    if (indice < 0 && !m_artisti.isEmpty())
        indice = 0;
    m_scelta->setCurrentIndex(indice);
    colonna->addWidget(m_scelta);
}

void ChangeArtistPanel::setInCorso(bool inCorso)
{
    m_inCorso = inCorso;
    m_scelta->setEnabled(!inCorso);
}

QString ChangeArtistPanel::selezionata() const
{
    const int indice = m_scelta->currentIndex();
    return indice < 0 ? QString() : m_artisti.at(indice).identita;
}

QCoro::Task<bool> showChangeArtistDialog(QWidget* context, velplat::ProviderContainer& container, QString clientId,
                                         ChangeArtistOpzioni opzioni)
{
    const QPointer<QWidget> contesto(context);
    Json caricati;
    std::exception_ptr errore;
    try {
        caricati = co_await caricaArtisti(&container, opzioni);
    } catch (...) {
        errore = std::current_exception();
    }
    if (errore) {
        avvisaErrore(contesto, errore, "artisti non caricati");
        co_return false;
    }
    QList<ArtistaDaScegliere> artisti;
    for (const Json& voce : studio::visibleStudioArtists(caricati))
        artisti.append(artistaDaScegliere(voce));
    if (artisti.isEmpty()) {
        if (contesto)
            mostraAvviso(contesto, testo("conversations.change_artist_no_artists"));
        co_return false;
    }
    if (!contesto)
        co_return false;
    const QString iniziale = identitaIniziale(artisti, opzioni.currentArtistSlug);
    QPointer<ChangeArtistPanel> pannello = new ChangeArtistPanel(std::move(artisti), iniziale);
    VelFormDialogOpzioni dialogo;
    dialogo.icon = VelIcone::swapHoriz;
    dialogo.maxWidth = kLarghezzaMassima;
    velplat::ProviderContainer* scatola = &container;
    dialogo.onConfirm = [contesto, pannello, scatola, clientId, opzioni]() {
        return confermaScelta(contesto, pannello, scatola, clientId, opzioni);
    };
    const std::optional<bool> chiuso =
        co_await showVelFormDialog(contesto, testo("conversations.change_artist"), pannello, std::move(dialogo));
    co_return chiuso.value_or(false);
}

} // namespace vl::conversations
