#include "vl_studio/core/api/versione_app.h"

#include <QCoreApplication>

namespace vl {

namespace {

struct Letta {
    bool fatta = false;
    std::optional<QString> versione;
    std::optional<QString> build;
};

Letta& letta()
{
    static Letta value;
    return value;
}

std::optional<QString> nonVuoto(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> testoDi(const nlohmann::ordered_json& body, const char* key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

QCoro::Task<> VersioneApp::pronta()
{
    if (!letta().fatta)
        leggiDa(QCoreApplication::applicationVersion());
    co_return;
}

void VersioneApp::leggiDa(const QString& packageVersion)
{
    const qsizetype plus = packageVersion.indexOf(QLatin1Char('+'));
    Letta& value = letta();
    value.fatta = true;
    value.versione = nonVuoto(plus < 0 ? packageVersion : packageVersion.left(plus));
    value.build = plus < 0 ? std::nullopt : nonVuoto(packageVersion.mid(plus + 1));
}

std::optional<QString> VersioneApp::versione()
{
    return letta().versione;
}

std::optional<QString> VersioneApp::build()
{
    return letta().build;
}

QList<QPair<QByteArray, QByteArray>> VersioneApp::intestazioni()
{
    QList<QPair<QByteArray, QByteArray>> headers{{"X-App-Name", "vl_studio"}};
    if (const auto v = versione())
        headers.append({"X-App-Version", v->toUtf8()});
    if (const auto b = build())
        headers.append({"X-App-Build", b->toUtf8()});
    return headers;
}

std::optional<QString> VersioneApp::etichetta()
{
    const auto v = versione();
    if (!v)
        return std::nullopt;
    const auto b = build();
    return b ? QStringLiteral("%1 (%2)").arg(*v, *b) : *v;
}

std::optional<QString> versioneMinimaDalRifiuto(int status, const nlohmann::ordered_json& body,
                                                const QStringList& minVersionHeaders)
{
    if (status != 426)
        return std::nullopt;
    std::optional<QString> codice;
    std::optional<QString> minima;
    if (body.is_object()) {
        codice = body.contains("code") ? testoDi(body, "code") : testoDi(body, "error");
        minima = testoDi(body, "min_version");
    }
    if (codice && *codice != QStringLiteral("app_too_old"))
        return std::nullopt;
    if (!minima && !minVersionHeaders.isEmpty())
        minima = minVersionHeaders.first();
    if (minima && !minima->isEmpty())
        return minima;
    return QString();
}

} // namespace vl
