// Quick login with device keys: fixed paths under "/auth/impronta/", fixed bodies. Keys and
// signatures travel only in bodies, never in a log line.

#include "vl_studio/core/api/api_client.h"

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

QCoro::Task<Json> ApiClient::improntaRegistra(QString publicKeyBase64, QString etichetta)
{
    return post(QStringLiteral("/auth/impronta/registra"),
                Json{{"public_key", publicKeyBase64.toStdString()}, {"etichetta", etichetta.toStdString()}});
}

QCoro::Task<Json> ApiClient::improntaSfida(QString keyId)
{
    return post(QStringLiteral("/auth/impronta/sfida"), Json{{"key_id", keyId.toStdString()}});
}

QCoro::Task<Json> ApiClient::improntaEntra(QString keyId, QString sfida, QString firmaBase64)
{
    return post(QStringLiteral("/auth/impronta/entra"),
                Json{{"key_id", keyId.toStdString()}, {"sfida", sfida.toStdString()}, {"firma", firmaBase64.toStdString()}});
}

QCoro::Task<Json> ApiClient::improntaTogli(QString keyId)
{
    return post(QStringLiteral("/auth/impronta/togli"), Json{{"key_id", keyId.toStdString()}});
}

} // namespace vl
