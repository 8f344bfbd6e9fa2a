#include "vl_studio/app/vault_della_radice.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/envelopes_provider/media_providers.h"
#include "vl_studio/core/local_store/archivio_testi_nel_deposito.h"
#include "vl_studio/core/devices/portachiavi_dispositivo.h"
#include "vl_studio/core/devices/risposta_relay.h"
#include "vl_studio/core/devices/servizio_roster.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/memoria_agente_marketing.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/core/vault/conio_drive_provider.h"
#include "vl_studio/core/vault/esportazione_arricchita.h"
#include "vl_studio/core/vault/http_principale.h"
#include "vl_studio/core/vault/rimessa_studio_api.h"
#include "vl_studio/core/vault/ripristino_studio_server.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include "platform/state/provider_container.h"

#include <QAbstractButton>

#include <memory>

namespace vl {

namespace {

QString studioDel(const std::shared_ptr<ApiClient>& client)
{
    return client->studioId().value_or(QString());
}

// This device's id in the signed-in studio's roster; fails when there is no studio.
QCoro::Task<QString> idNelRoster(std::shared_ptr<ApiClient> client, std::shared_ptr<PortachiaviDispositivo> portachiavi)
{
    ServizioRoster roster(client, *portachiavi);
    co_return co_await roster.deviceIdLocale(studioDel(client));
}

// Custody requests at the base address itself, with the session's headers; no answer at all
// is nothing.
QCoro::Task<std::optional<RispostaHttpCustodia>> invioCustodia(std::shared_ptr<ApiClient> client, QString metodo,
                                                               QString percorso, nlohmann::ordered_json dati)
{
    ApiQuery query;
    std::optional<nlohmann::ordered_json> corpo;
    if (metodo == QStringLiteral("GET")) {
        for (auto it = dati.begin(); it != dati.end(); ++it)
            query.append({QString::fromStdString(it.key()), testoJson(it.value())});
    } else {
        corpo = std::move(dati);
    }
    const RispostaRelay risposta = co_await chiediAlRelay(client, metodo, percorso, query, std::move(corpo));
    if (!risposta.risposto)
        co_return std::nullopt;
    co_return RispostaHttpCustodia{risposta.status, risposta.body};
}

QCoro::Task<RispostaPrincipale> presenzaDi(std::shared_ptr<const HttpPrincipale> principale)
{
    co_return co_await principale->presenza();
}

// The local store's text archive for the export, or null while the store is not open.
QCoro::Task<std::shared_ptr<ArchivioTestiNelDeposito>> archivioTesti(velplat::ProviderContainer* container)
{
    std::shared_ptr<DepositoLocale> deposito = co_await container->readFuture(depositoLocaleProvider);
    if (!deposito)
        co_return std::shared_ptr<ArchivioTestiNelDeposito>();
    co_return std::shared_ptr<ArchivioTestiNelDeposito>(new ArchivioTestiNelDeposito(*deposito),
                                                        [deposito](ArchivioTestiNelDeposito* a) { delete a; });
}

EsportaIndice esportazioneDi(velplat::ProviderContainer* container, std::shared_ptr<ApiClient> client)
{
    auto dalServer = std::make_shared<const EsportazioneDalServer>(client);
    auto conTesti = std::make_shared<const EsportazioneConTestoVecchio>(
            dalServer, [container]() { return archivioTesti(container); });
    std::shared_ptr<EncryptedMediaClient> media = container->read(encryptedMediaClientProvider);
    auto conFoto = std::make_shared<const EsportazioneConFotoCitate>(
            conTesti, [media](MediaPointer puntatore) { return media->fetchMedia(std::move(puntatore)); });
    return [conFoto]() { return conFoto->esporta(); };
}

std::shared_ptr<AzioniBackup> nuoveAzioni(velplat::ProviderContainer* container, std::shared_ptr<ApiClient> client)
{
    std::shared_ptr<velplat::SecureStore> archivio = container->read(scrignoDispositivoProvider);
    auto portachiavi = std::shared_ptr<PortachiaviDispositivo>(new PortachiaviDispositivo(*archivio),
                                                               [archivio](PortachiaviDispositivo* p) { delete p; });
    DipendenzeAzioniBackup dip;
    dip.archivio = archivio;
    dip.fileSystem = container->read(mediaFileSystemProvider);
    dip.cache = container->read(mediaCacheProvider);
    dip.conio = container->read(conioDriveProvider);
    dip.esportazione = esportazioneDi(container, client);
    dip.depositoLocale = [container]() { return container->readFuture(depositoLocaleProvider); };
    dip.impostazioni = [] { return MemoriaAgenteMarketing::nelBackup(); };
    // The design editor gives no data root here yet: snapshots carry no project files.
    dip.custodiaServer = std::make_shared<const HttpCustodiaServer>(
            [client](QString metodo, QString percorso, nlohmann::ordered_json dati) {
                return invioCustodia(client, std::move(metodo), std::move(percorso), std::move(dati));
            },
            [client, portachiavi]() { return idNelRoster(client, portachiavi); });
    dip.rimessaStudio = std::make_shared<const RipristinoStudioServer>(invioRimessaStudio(client));
    return std::make_shared<AzioniBackup>(std::move(dip));
}

} // namespace

DipendenzeVaultAllAvvio vaultDalContenitore(velplat::ProviderContainer& contenitore)
{
    velplat::ProviderContainer* container = &contenitore;
    DipendenzeVaultAllAvvio dip;
    dip.attivo = [container]() {
        const AuthState sessione = container->read(authProvider);
        const std::shared_ptr<const AuthServizi> servizi = container->read(authServiziProvider);
        // The guided demo's data is no studio's: it never reaches a backup.
        const bool prova = servizi && servizi->prova.attiva && servizi->prova.attiva();
        return sessione.isAuthenticated && !prova && !studioDel(container->read(apiClientProvider)).isEmpty();
    };
    // One set of actions per signed-in studio: another studio gets fresh ones.
    struct Tenute {
        QString studio;
        std::shared_ptr<AzioniBackup> azioni;
    };
    auto tenute = std::make_shared<Tenute>();
    dip.azioni = [container, tenute]() {
        const std::shared_ptr<ApiClient> client = container->read(apiClientProvider);
        const QString studio = studioDel(client);
        if (!tenute->azioni || tenute->studio != studio) {
            tenute->azioni = nuoveAzioni(container, client);
            tenute->studio = studio;
        }
        return tenute->azioni;
    };
    dip.presenza = [container, azioni = dip.azioni]() {
        const std::shared_ptr<ApiClient> client = container->read(apiClientProvider);
        std::shared_ptr<velplat::SecureStore> archivio = container->read(scrignoDispositivoProvider);
        auto portachiavi = std::shared_ptr<PortachiaviDispositivo>(new PortachiaviDispositivo(*archivio),
                                                                   [archivio](PortachiaviDispositivo* p) { delete p; });
        const std::shared_ptr<AzioniBackup> questeAzioni = azioni();
        auto principale = std::make_shared<const HttpPrincipale>(
                client, [client, portachiavi]() { return idNelRoster(client, portachiavi); },
                [questeAzioni]() { return questeAzioni->identita(kIdentitaDispositivo); });
        return presenzaDi(std::move(principale));
    };
    dip.propostaAutomatica = kPropostaRipristinoAllAvvio;
    dip.domanda = &domandaRipristino;
    return dip;
}

QCoro::Task<std::optional<bool>> domandaRipristino(QWidget* contesto, PropostaRipristino proposta)
{
    const S& s = S::current();
    const QString titolo = s.t(QStringLiteral("settings.ripristino_avvio_titolo"));
    const QString testo = testoDomandaRipristino(proposta, [&s](QString chiave) { return s.t(chiave); });
    const QString no = s.t(QStringLiteral("settings.ripristino_avvio_no"));
    const QString si = s.t(QStringLiteral("settings.ripristino_avvio_si"));
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [=](velplat::ModalController<bool>& controller) {
        auto* rifiuta = new VelTastoPopup(no, VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                          QStringLiteral("ripristino_avvio_no"));
        auto* accetta = new VelTastoPopup(si, VelTastoPopup::Tipo::pieno, std::nullopt, 96,
                                          QStringLiteral("ripristino_avvio_si"));
        auto* shell = new VelDialogShell({titolo, testo, nullptr, VelIcone::refresh, {rifiuta, accetta}, 360});
        QObject::connect(rifiuta, &QAbstractButton::clicked, shell, [&controller]() { controller.close(false); });
        QObject::connect(accetta, &QAbstractButton::clicked, shell, [&controller]() { controller.close(true); });
        return shell;
    };
    // A tap outside does not close it: an answer is what records the check as done.
    co_return co_await showVelDialogUntilGone<bool>(contesto, std::move(build), false);
}

} // namespace vl
