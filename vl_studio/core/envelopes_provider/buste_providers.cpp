#include "vl_studio/core/envelopes_provider/buste_providers.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"
#include "vl_studio/core/envelopes/condanna_blob.h"
#include "vl_studio/core/envelopes/durata_buste.h"
#include "vl_studio/core/envelopes_provider/risveglio_buste.h"
#include "vl_studio/core/local_store/righe_buste_nel_deposito.h"
#include "vl_studio/core/realtime/realtime_providers.h"

namespace vl {

namespace {

// The envelope objects follow the client's studio; empty when it has none.
QString studioDelClient(velplat::Ref& ref)
{
    return ref.read(apiClientProvider)->studioId().value_or(QString());
}

IngestioneBuste::Iscrizione iscrizioneAlSocket(std::shared_ptr<WsService> servizio)
{
    return [servizio](IngestioneBuste::GestoreEventi gestore) -> std::function<void()> {
        const QMetaObject::Connection connessione = QObject::connect(
            &servizio->events(), &WsEventStream::evento,
            [gestore = std::move(gestore)](const WsEvent& evento) { gestore(evento.type, evento.data); });
        return [connessione] { QObject::disconnect(connessione); };
    };
}

IngestioneBuste::Invio invioAlSocket(std::shared_ptr<WsService> servizio)
{
    return [servizio](const nlohmann::ordered_json& frame) { servizio->send(frame); };
}

IngestioneBuste::Segnale segnaleNel(velplat::ProviderContainer* container)
{
    return [container](const QSet<QString>&) { container->readNotifier(segnaleBusteProvider).aumenta(); };
}

// Blobs are fetched by the media client into the media cache.
IngestioneBuste::Ripesca ripescaConIlClient(std::shared_ptr<CondannaBlob> condanna, velplat::Ref& ref)
{
    std::shared_ptr<EncryptedMediaClient> client = ref.read(encryptedMediaClientProvider);
    ScaricaMedia scarica = [client](MediaPointer puntatore) { return client->fetchMedia(std::move(puntatore)); };
    return ripescaMedia(std::move(condanna), ref.read(mediaCacheProvider), std::move(scarica));
}

// The opened rows' durable store: the local store's envelope rows, or none without a store.
QCoro::Task<std::shared_ptr<DepositoRigheBuste>> righeNelDeposito(velplat::ProviderContainer* container)
{
    std::shared_ptr<DepositoLocale> deposito = co_await container->readFuture(depositoLocaleProvider);
    if (!deposito)
        co_return std::shared_ptr<DepositoRigheBuste>();
    std::shared_ptr<RigheBusteNelDeposito> righe(new RigheBusteNelDeposito(*deposito),
                                                 [deposito](RigheBusteNelDeposito* r) { delete r; });
    co_return depositoRigheDa(std::move(righe));
}

} // namespace

const velplat::Provider<QString> studioBusteProvider(QStringLiteral("studio_buste"), [](velplat::Ref& ref) {
    const AuthState stato = ref.watch(authProvider);
    return stato.isAuthenticated ? stato.studioId.value_or(QString()) : QString();
});

const velplat::NotifierProvider<SegnaleBuste> segnaleBusteProvider(QStringLiteral("segnale_buste"));

const velplat::Provider<CicloDiVita*> cicloDiVitaBusteProvider(QStringLiteral("ciclo_di_vita_buste"),
                                                               [](velplat::Ref&) { return cicloDiVitaDellApp(); });

const velplat::Provider<std::shared_ptr<SessioneBuste>> sessioneBusteProvider(
    QStringLiteral("sessione_buste"), [](velplat::Ref& ref) {
        // Another studio, or none: the keys and the address book of the old one go.
        ref.watch(studioBusteProvider);
        std::shared_ptr<velplat::SecureStore> scrigno = ref.read(scrignoDispositivoProvider);
        std::shared_ptr<SessioneBuste> sessione(new SessioneBuste(ref.read(apiClientProvider), *scrigno),
                                                [scrigno](SessioneBuste* s) { delete s; });
        ref.onDispose([sessione] { sessione->chiudi(); });
        return sessione;
    });

const velplat::Provider<std::shared_ptr<IngestioneBuste>> ingestioneBusteProvider(
    QStringLiteral("ingestione_buste"), [](velplat::Ref& ref) {
        std::shared_ptr<SessioneBuste> sessione = ref.watch(sessioneBusteProvider);
        const QString studio = studioDelClient(ref);
        const std::shared_ptr<WsService> socket = ref.read(wsServiceProvider);
        auto condanna = std::make_shared<CondannaBlob>();
        ConfermaBuste::BlobAlSicuro alSicuro = blobAlSicuro(condanna, ref.read(mediaCacheProvider));
        IngestioneBuste::Ripesca ripesca = ripescaConIlClient(condanna, ref);
        velplat::ProviderContainer* container = &ref.container();
        DurataBuste durata([container] { return righeNelDeposito(container); });
        auto ingestione = std::make_shared<IngestioneBuste>(std::move(alSicuro), std::move(durata),
                                                            iscrizioneAlSocket(socket), invioAlSocket(socket),
                                                            std::move(ripesca), std::move(sessione), studio,
                                                            segnaleNel(container));
        auto risveglio = std::make_shared<RisveglioBuste>(ingestione, ref.read(cicloDiVitaBusteProvider));
        ref.onDispose([ingestione, risveglio]() mutable {
            risveglio.reset();
            ingestione->spegni();
        });
        return ingestione;
    });

const velplat::Provider<std::shared_ptr<BusteOspitanti>> busteOspitantiProvider(
    QStringLiteral("buste_ospitanti"), [](velplat::Ref& ref) {
        std::shared_ptr<SessioneBuste> sessione = ref.watch(sessioneBusteProvider);
        const QString studio = studioDelClient(ref);
        const std::shared_ptr<WsService> socket = ref.read(wsServiceProvider);
        auto condanna = std::make_shared<CondannaBlob>();
        ConfermaBuste::BlobAlSicuro alSicuro = blobAlSicuro(condanna, ref.read(mediaCacheProvider));
        IngestioneBuste::Ripesca ripesca = ripescaConIlClient(condanna, ref);
        auto ospitanti = std::make_shared<BusteOspitanti>(std::move(alSicuro), iscrizioneAlSocket(socket),
                                                          std::move(ripesca), std::move(sessione), studio,
                                                          segnaleNel(&ref.container()));
        ref.onDispose([ospitanti] { ospitanti->chiudi(); });
        return ospitanti;
    });

const velplat::Provider<std::shared_ptr<InvioClienteBuste>> invioClienteBusteProvider(
    QStringLiteral("invio_cliente_buste"), [](velplat::Ref& ref) {
        const std::shared_ptr<IngestioneBuste> ingestione = ref.watch(ingestioneBusteProvider);
        // The intake's memory, kept alive by the intake it belongs to.
        std::shared_ptr<const MemoriaBuste> memoria(ingestione, &ingestione->memoria());
        return std::make_shared<InvioClienteBuste>(ref.read(sessioneBusteProvider), studioDelClient(ref),
                                                   std::move(memoria));
    });

QCoro::Task<> avviaIngestioneBuste(velplat::ProviderContainer& container)
{
    container.invalidate(ingestioneBusteProvider);
    const std::shared_ptr<IngestioneBuste> ingestione = container.read(ingestioneBusteProvider);
    co_await ingestione->avvia();
    container.invalidate(busteOspitantiProvider);
}

void invalidateBuste(velplat::ProviderContainer& container)
{
    container.invalidate(ingestioneBusteProvider);
    container.invalidate(busteOspitantiProvider);
}

} // namespace vl
