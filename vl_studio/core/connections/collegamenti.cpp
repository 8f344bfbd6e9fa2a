#include "vl_studio/core/connections/collegamenti.h"

#include "vel_kit/i18n/s.h"

namespace vl {

namespace {

const QStringList& gruppiNoti()
{
    static const QStringList list = {QStringLiteral("google"), QStringLiteral("whatsapp"),
                                     QStringLiteral("instagram"), QStringLiteral("meta_ads")};
    return list;
}

} // namespace

QStringList gruppiPersiDaServer(const nlohmann::ordered_json& answer)
{
    QStringList out;
    if (!answer.is_object())
        return out;
    const auto persi = answer.find("persi");
    if (persi == answer.end() || !persi->is_array())
        return out;
    for (const auto& element : *persi) {
        if (!element.is_object())
            continue;
        const auto gruppo = element.find("gruppo");
        QString nome;
        if (gruppo != element.end() && gruppo->is_string())
            nome = QString::fromStdString(gruppo->get<std::string>()).trimmed();
        if (gruppiNoti().contains(nome) && !out.contains(nome))
            out << nome;
    }
    return out;
}

QSet<QString> inArrivoPredefiniti()
{
    return {QStringLiteral("google_analytics"), QStringLiteral("meta_ads")};
}

QSet<QString> inArrivoDaServer(const nlohmann::ordered_json& answer)
{
    if (!answer.is_object())
        return inArrivoPredefiniti();
    const auto list = answer.find("in_arrivo");
    if (list == answer.end() || !list->is_array())
        return inArrivoPredefiniti();
    QSet<QString> out;
    for (const auto& element : *list) {
        if (!element.is_string())
            continue;
        const QString nome = QString::fromStdString(element.get<std::string>()).trimmed();
        if (!nome.isEmpty())
            out.insert(nome);
    }
    return out;
}

QString testoStriscia(const S& testi, const QStringList& persi)
{
    if (persi.size() == 1)
        return testi.t(QStringLiteral("collegamenti_persi.") + persi.first());
    return testi.t(QStringLiteral("collegamenti_persi.piu"));
}

QString rottaRicollega(const QStringList& persi)
{
    if (persi.size() == 1)
        return QStringLiteral("/channels?canale=") + persi.first();
    return QStringLiteral("/channels");
}

QString spiegazioneInArrivo(const QString& nome)
{
    return nome == QStringLiteral("meta_ads") ? QStringLiteral("marketing.in_arrivo_meta_ads")
                                              : QStringLiteral("marketing.in_arrivo_google_analytics");
}

} // namespace vl
