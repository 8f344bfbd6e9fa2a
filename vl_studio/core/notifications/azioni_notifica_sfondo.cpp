#include "vl_studio/core/notifications/azioni_notifica_sfondo.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/auth/sessione_salvata.h"
#include "vl_studio/core/notifications/tasti_notifiche_studio.h"

#include <QPointer>

namespace vl {

namespace {

QCoro::Task<std::optional<PostJson>> apriCliente(const ApriClienteTasti& apri)
{
    if (apri) {
        std::optional<PostJson> post = co_await apri();
        co_return post;
    }
    std::optional<PostJson> post = co_await clienteDallaSessioneSalvata();
    co_return post;
}

} // namespace

QCoro::Task<std::optional<PostJson>> clienteDallaSessioneSalvata()
{
    auto client = std::make_shared<ApiClient>();
    client->init();
    const SessioneSalvata sessione = co_await SessioneSalvata::carica();
    if (!sessione.token || sessione.token->isEmpty())
        co_return std::nullopt;
    client->setSession(*sessione.token, sessione.studioId.value_or(QString()), sessione.userType);
    if (!client->isAuthenticated())
        co_return std::nullopt;
    // The client's inner state outlives the client while a request runs.
    PostJson post = [client](QString path, nlohmann::ordered_json body) {
        return client->post(std::move(path), std::move(body));
    };
    co_return post;
}

QCoro::Task<EsitoAzione> eseguiAzioneNotificaVera(velplat::NotificationResponse risposta, NotificationService* service)
{
    QPointer<NotificationService> guardia(service);
    const ApriClienteTasti apri = service->clienteTasti();
    const std::optional<PostJson> post = co_await apriCliente(apri);
    if (!guardia)
        co_return EsitoAzione::niente;
    const QString payload = risposta.payload.value_or(QString());
    if (!post) {
        const bool eRisposta = risposta.actionId == kTastoRispondi;
        co_await guardia->avvisaAzioneFallita(risposta.id, payload, eRisposta);
        co_return EsitoAzione::fallita;
    }
    AvvisoAzioneFallita avviso = [guardia](int id, QString carico, bool eRisposta) -> QCoro::Task<> {
        if (guardia)
            co_await guardia->avvisaAzioneFallita(id, std::move(carico), eRisposta);
    };
    ChiudiNotificaChat chiudi = [guardia](int id, QString carico) -> QCoro::Task<> {
        if (guardia)
            co_await guardia->chiudiNotificaChat(id, std::move(carico));
    };
    const EsitoAzione esito = co_await eseguiAzioneNotifica(std::move(risposta), std::move(avviso), *post, std::move(chiudi));
    co_return esito;
}

QCoro::Task<EsitoAzione> eseguiTastoStudioVero(velplat::NotificationResponse risposta, NotificationService* service)
{
    QPointer<NotificationService> guardia(service);
    const std::shared_ptr<velplat::LocalNotifications> facility = service->facility();
    const ApriClienteTasti apri = service->clienteTasti();
    const std::optional<PostJson> post = co_await apriCliente(apri);
    if (post) {
        const EsitoAzione esito = co_await eseguiTastoInSfondo(std::move(risposta), *post, facility);
        co_return esito;
    }
    const std::optional<DestinoTasti> destino = leggiTasti(risposta.id);
    QString carico = QStringLiteral("chat:elenco");
    if (destino)
        carico = destino->caricoChat();
    const QString azione = risposta.actionId.value_or(QString());
    co_await avvisaTastoFallito(*facility, risposta.id, azione, carico);
    co_return EsitoAzione::fallita;
}

} // namespace vl
