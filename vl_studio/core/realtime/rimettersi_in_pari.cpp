#include "vl_studio/core/realtime/rimettersi_in_pari.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <cmath>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;
constexpr qint64 kMargineMs = 45000;

QString comeTesto(const Json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

} // namespace

IstanteLocale adessoLocale()
{
    return std::chrono::system_clock::now();
}

qint64 OrologioDelServer::stima(IstanteLocale istante) const
{
    return adesso + std::chrono::duration_cast<std::chrono::milliseconds>(istante - rilevatoAlle).count();
}

std::optional<qint64> dalPerLaDomanda(const std::optional<OrologioDelServer>& orologio,
                                      std::optional<IstanteLocale> perdita)
{
    if (!orologio || !perdita || *perdita < orologio->rilevatoAlle)
        return std::nullopt;
    const qint64 dal = orologio->stima(*perdita) - kMargineMs;
    if (dal <= 0)
        return std::nullopt;
    return dal;
}

Json inPariTutto()
{
    return Json{{"tutto", true}, {"sezioni", Json::array()}};
}

QCoro::Task<RisultatoInPari> chiediNovita(RichiestaNovita chiedi, std::optional<qint64> dal, OrologioLocale orologio)
{
    ApiQuery query;
    if (dal)
        query.append({QStringLiteral("dal"), QString::number(*dal)});
    Json risposta;
    try {
        risposta = co_await chiedi(QStringLiteral("/novita"), query);
    } catch (...) {
        qInfo().noquote() << "[ws] novita non lette:" << velplat::exceptionText(std::current_exception());
        co_return RisultatoInPari{inPariTutto(), std::nullopt};
    }
    RisultatoInPari risultato{inPariTutto(), std::nullopt};
    if (!risposta.is_object())
        co_return risultato;

    const auto adesso = risposta.find("adesso");
    if (adesso != risposta.end() && adesso->is_number() && adesso->get<double>() > 0) {
        const qint64 letto = adesso->is_number_float() ? static_cast<qint64>(std::trunc(adesso->get<double>()))
                                                       : adesso->get<qint64>();
        if (letto > 0)
            risultato.orologio = OrologioDelServer{letto, orologio()};
    }

    const auto ok = risposta.find("ok");
    const auto tutto = risposta.find("tutto");
    const bool parziale = ok != risposta.end() && ok->is_boolean() && ok->get<bool>() && tutto != risposta.end()
        && tutto->is_boolean() && !tutto->get<bool>();
    // A partial list is trusted only as the answer to a question that named a moment.
    if (parziale && dal) {
        const auto sezioni = risposta.find("sezioni");
        if (sezioni != risposta.end() && sezioni->is_array()) {
            Json nomi = Json::array();
            for (const Json& nome : *sezioni)
                nomi.push_back(comeTesto(nome).toStdString());
            risultato.evento = Json{{"tutto", false}, {"sezioni", std::move(nomi)}};
        }
    }
    co_return risultato;
}

bool daRifare(const Json& evento, const QString& sezione)
{
    if (!evento.is_object())
        return true;
    const auto tutto = evento.find("tutto");
    if (tutto == evento.end() || !tutto->is_boolean() || tutto->get<bool>())
        return true;
    const auto sezioni = evento.find("sezioni");
    if (sezioni == evento.end() || !sezioni->is_array())
        return true;
    const std::string cercata = sezione.toStdString();
    for (const Json& nome : *sezioni) {
        if (nome.is_string() && nome.get<std::string>() == cercata)
            return true;
    }
    return false;
}

} // namespace vl
