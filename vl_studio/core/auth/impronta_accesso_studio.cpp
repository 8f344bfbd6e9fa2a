#include "vl_studio/core/auth/impronta_accesso_studio.h"

#include "platform/http/http_failure.h"
#include "vl_studio/core/auth/auth_errori.h"
#include "vl_studio/core/auth/impronta_studio.h"
#include "vl_studio/core/auth/secure_token_storage.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "vel_impronta/sign_in/errore_impronta.h"
#include "vel_impronta/sign_in/impostazioni_impronta.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

// Runs one call and turns an HTTP failure into the quick-login error.
QCoro::Task<Json> chiama(QCoro::Task<Json> call)
{
    std::optional<velimp::ErroreImpronta> errore;
    Json risposta;
    try {
        risposta = co_await std::move(call);
    } catch (const HttpFailure& failure) {
        const std::optional<QString> codice = failure.errorCode();
        errore.emplace(codice ? *codice : QStringLiteral("http_%1").arg(failure.status().value_or(0)));
    }
    if (errore)
        throw *errore;
    co_return risposta.is_object() ? risposta : Json::object();
}

} // namespace

QCoro::Task<std::optional<QString>> ArchivioPortachiavi::leggi()
{
    SecureTokenStorage& storage = SecureTokenStorage::instance();
    const std::optional<QString> attuale = co_await storage.readKey(kImprontaAccessi);
    if (attuale)
        co_return attuale;
    const std::optional<QString> vecchio = co_await storage.read(kImprontaAccessoV1);
    if (!vecchio)
        co_return std::nullopt;
    co_await storage.writeKey(kImprontaAccessi, *vecchio);
    co_await storage.remove(kImprontaAccessoV1);
    co_return vecchio;
}

QCoro::Task<> ArchivioPortachiavi::scrivi(QString testo)
{
    co_await SecureTokenStorage::instance().writeKey(kImprontaAccessi, testo);
}

QCoro::Task<> ArchivioPortachiavi::cancella()
{
    SecureTokenStorage& storage = SecureTokenStorage::instance();
    co_await storage.removeKey(kImprontaAccessi);
    co_await storage.remove(kImprontaAccessoV1);
}

PortaImprontaHttp::PortaImprontaHttp(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<QString> PortaImprontaHttp::registra(QString publicKeyBase64, QString)
{
    const std::shared_ptr<ApiClient> client = m_client;
    const QString etichetta = velimp::etichettaDispositivoImpronta(&DevicePreferences::instance());
    QCoro::Task<Json> call = AuthApi(client).improntaRegistra(publicKeyBase64, etichetta);
    const Json risposta = co_await chiama(std::move(call));
    const QString keyId = testoDi(risposta, "key_id");
    if (keyId.isEmpty())
        throw velimp::ErroreImpronta(QStringLiteral("key_id_missing"));
    co_return keyId;
}

QCoro::Task<QString> PortaImprontaHttp::sfida(QString keyId)
{
    const std::shared_ptr<ApiClient> client = m_client;
    QCoro::Task<Json> call = AuthApi(client).improntaSfida(keyId);
    const Json risposta = co_await chiama(std::move(call));
    const QString sfida = testoDi(risposta, "sfida");
    if (sfida.isEmpty())
        throw velimp::ErroreImpronta(QStringLiteral("sfida_missing"));
    co_return sfida;
}

QCoro::Task<Json> PortaImprontaHttp::entra(QString keyId, QString sfida, QString firmaBase64)
{
    const std::shared_ptr<ApiClient> client = m_client;
    QCoro::Task<Json> call = AuthApi(client).improntaEntra(keyId, sfida, firmaBase64);
    co_return co_await chiama(std::move(call));
}

QCoro::Task<> PortaImprontaHttp::togli(QString keyId, QString)
{
    const std::shared_ptr<ApiClient> client = m_client;
    QCoro::Task<Json> call = AuthApi(client).improntaTogli(keyId);
    co_await chiama(std::move(call));
}

QString tipoImpronta(const QString& accountType)
{
    if (accountType == QStringLiteral("negozio") || accountType == QStringLiteral("shop"))
        return QStringLiteral("negozio");
    if (accountType == QStringLiteral("scuola") || accountType == QStringLiteral("school"))
        return QStringLiteral("scuola");
    return QStringLiteral("studio");
}

velimp::ArgomentiAllinea argomentiAllinea(const AuthState& stato, const velimp::ImprontaController& controller,
                                          const std::optional<QString>& studioName, const QString& token)
{
    velimp::ArgomentiAllinea a;
    a.attivo = controller.usabile();
    a.sessioneAdmin = stato.isAuthenticated && stato.role == AuthRole::admin;
    a.email = stato.email.value_or(QString());
    a.studioId = stato.studioId.value_or(QString());
    a.nome = studioName.value_or(QString());
    a.tipo = tipoImpronta(stato.accountType);
    a.token = token;
    return a;
}

std::shared_ptr<velimp::ServizioImprontaAccesso> creaServizioImprontaAccesso(std::shared_ptr<ApiClient> client)
{
    auto servizio = std::make_shared<velimp::ServizioImprontaAccesso>(
        std::make_shared<ArchivioPortachiavi>(), std::make_shared<PortaImprontaHttp>(std::move(client)));
    servizio->setPreferenze([]() -> velplat::Preferences& { return DevicePreferences::instance(); });
    return servizio;
}

velimp::ImprontaController* controllerImprontaStudio()
{
    return &improntaStudio();
}

} // namespace vl
