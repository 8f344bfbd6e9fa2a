#include "vl_studio/core/realtime/eco_proprio.h"

#include "vl_studio/core/api/origine_scrittura.h"

#include <QHash>
#include <QString>

namespace vl {

namespace {

using namespace std::chrono_literals;

QHash<QString, IstanteLocale>& rinfrescate()
{
    static QHash<QString, IstanteLocale> mappa;
    return mappa;
}

QString testoDi(const nlohmann::ordered_json& data, const char* chiave)
{
    if (!data.is_object())
        return {};
    const auto it = data.find(chiave);
    if (it == data.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

void segnaRinfrescoProprio(IstanteLocale quando)
{
    rinfrescate().insert(QStringLiteral("appuntamenti"), quando);
}

bool ecoDaSaltare(const nlohmann::ordered_json& data, IstanteLocale adesso)
{
    if (testoDi(data, "origine") != origineDiQuestoAvvio())
        return false;
    const auto it = rinfrescate().constFind(testoDi(data, "sezione"));
    if (it == rinfrescate().constEnd())
        return false;
    return adesso - *it < 3s;
}

} // namespace vl
