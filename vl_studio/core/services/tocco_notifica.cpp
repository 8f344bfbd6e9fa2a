#include "vl_studio/core/services/tocco_notifica.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUrl>

namespace vl {

namespace {

const QString kHost = QStringLiteral(":host:");

std::optional<QString> nonVuoto(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

bool eRiferimentoChat(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^cli_[a-z]{4}_[a-z]{28}$"));
    return form.match(text).hasMatch();
}

std::optional<CaricoRiferimento> leggiCaricoRiferimento(const QString& payload)
{
    static const QString prefix = QStringLiteral("rif:");
    if (!payload.startsWith(prefix))
        return std::nullopt;
    const QString rest = payload.mid(prefix.size());
    const qsizetype at = rest.indexOf(kHost);
    CaricoRiferimento carico;
    carico.riferimento = (at < 0 ? rest : rest.left(at)).trimmed();
    if (at >= 0)
        carico.hostStudioId = nonVuoto(rest.mid(at + kHost.size()));
    if (!eRiferimentoChat(carico.riferimento))
        return std::nullopt;
    return carico;
}

std::optional<CaricoRiferimento> leggiCaricoRichiama(const QString& payload)
{
    static const QString prefix = QStringLiteral("richiama:");
    if (!payload.startsWith(prefix))
        return std::nullopt;
    return leggiCaricoRiferimento(QStringLiteral("rif:") + payload.mid(prefix.size()));
}

std::optional<QString> rottaDaCaricoAppuntamento(const QString& payload)
{
    static const QString prefix = QStringLiteral("appuntamento:");
    if (!payload.startsWith(prefix))
        return std::nullopt;
    const QString rest = payload.mid(prefix.size()).trimmed();
    if (rest.isEmpty())
        return QStringLiteral("/appointments");
    return QStringLiteral("/appointments?apri=") + QString::fromUtf8(QUrl::toPercentEncoding(rest));
}

std::optional<QString> rottaDaPayloadCanali(const QString& payload)
{
    static const QString prefix = QStringLiteral("canali:");
    if (!payload.startsWith(prefix))
        return std::nullopt;
    const QString canale = payload.mid(prefix.size()).trimmed();
    static const QStringList noti = {QStringLiteral("google"), QStringLiteral("whatsapp"),
                                     QStringLiteral("instagram"), QStringLiteral("meta_ads")};
    if (noti.contains(canale))
        return QStringLiteral("/channels?canale=") + canale;
    return QStringLiteral("/channels");
}

ChiaveChat dividiChiaveChat(const QString& text)
{
    const qsizetype at = text.indexOf(kHost);
    if (at <= 0)
        return {text.trimmed(), std::nullopt};
    return {text.left(at).trimmed(), nonVuoto(text.mid(at + kHost.size()))};
}

QCoro::Task<std::optional<QString>> risolviRiferimentoChat(QString riferimento, PostJson post,
                                                            std::optional<QString> hostStudioId)
{
    if (!eRiferimentoChat(riferimento) || !post)
        co_return std::nullopt;
    nlohmann::ordered_json body = {{"client_ref", riferimento.toStdString()}};
    if (hostStudioId && !hostStudioId->trimmed().isEmpty())
        body["host_studio_id"] = hostStudioId->toStdString();
    nlohmann::ordered_json answer;
    try {
        answer = co_await post(QStringLiteral("/chat/da-notifica"), std::move(body));
    } catch (...) {
        // An unresolved reference opens the conversation list; nothing to tell the user.
        co_return std::nullopt;
    }
    if (!answer.is_object())
        co_return std::nullopt;
    const auto it = answer.find("wa_user_id");
    if (it == answer.end() || !it->is_string())
        co_return std::nullopt;
    std::optional<QString> id = nonVuoto(QString::fromStdString(it->get<std::string>()));
    co_return id;
}

} // namespace vl
