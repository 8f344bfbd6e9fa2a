#include "vl_studio/core/dash_data/consenso_stato.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/api_path.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <algorithm>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

Json nessunConsenso()
{
    return Json{{"status", "none"}};
}

QString testoConsenso(const Json& riga, const char* chiave)
{
    if (!riga.is_object())
        return {};
    const auto it = riga.find(chiave);
    if (it == riga.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

bool dellaPrenotazione(const Json& riga, const QString& bookingRef)
{
    return riga.is_object() && testoConsenso(riga, "booking_ref").trimmed() == bookingRef;
}

// A list under `chiave`; absent is empty, another kind fails.
Json elencoConsensi(const Json& risposta, const char* chiave)
{
    if (!risposta.is_object() || !risposta.contains(chiave) || risposta[chiave].is_null())
        return Json::array();
    if (!risposta[chiave].is_array())
        throw std::runtime_error(std::string("not a list under \"") + chiave + "\"");
    return risposta[chiave];
}

int interoConsenso(const Json& stato, const char* chiave, int altrimenti)
{
    const auto it = stato.find(chiave);
    if (it == stato.end() || !it->is_number())
        return altrimenti;
    return static_cast<int>(it->get<double>());
}

QCoro::Task<Json> leggiStato(std::shared_ptr<ApiClient> client, QString bookingRef)
{
    if (!client->isAuthenticated() || bookingRef.isEmpty())
        co_return nessunConsenso();
    try {
        const ApiQuery query{{QStringLiteral("booking_ref"), bookingRef}};
        const Json risposta = co_await client->get(QStringLiteral("/consent/status"), query);
        co_return risposta;
    } catch (...) {
        qWarning().noquote() << "[consenso] stato non letto: " + velplat::exceptionText(std::current_exception());
    }
    co_return nessunConsenso();
}

QCoro::Task<Json> leggiStatoOspite(std::shared_ptr<ApiClient> client, ConsensoOspite chiave)
{
    if (!client->isAuthenticated() || chiave.host.isEmpty() || chiave.wa.isEmpty())
        co_return nessunConsenso();
    try {
        const ApiQuery query{{QStringLiteral("limit"), QStringLiteral("200")}};
        const QString pathModuli = apiPath({QStringLiteral("affiliations"), QStringLiteral("host"), chiave.host,
                                            QStringLiteral("consent"), QStringLiteral("forms")});
        const Json risposta = co_await client->get(pathModuli, query);
        const Json forms = elencoConsensi(risposta, "forms");
        Json sessions = Json::array();
        const bool firmato = std::any_of(forms.begin(), forms.end(),
                                         [&chiave](const Json& form) { return dellaPrenotazione(form, chiave.wa); });
        if (!firmato) {
            const QString pathSessioni = apiPath({QStringLiteral("affiliations"), QStringLiteral("host"), chiave.host,
                                                  QStringLiteral("consent"), QStringLiteral("sessions")});
            const Json risposteSessioni = co_await client->get(pathSessioni, query);
            sessions = elencoConsensi(risposteSessioni, "sessions");
        }
        co_return statoConsensoDaiModuli(forms, sessions, chiave.wa);
    } catch (...) {
        qWarning().noquote() << "[consenso] stato dello studio ospite non letto: "
                                    + velplat::exceptionText(std::current_exception());
    }
    co_return nessunConsenso();
}

} // namespace

const DashFamily<Json, QString> consentStatusProvider(
    QStringLiteral("consent_status"),
    [](velplat::Ref& ref, const QString& bookingRef) { return leggiStato(ref.read(apiClientProvider), bookingRef); });

const DashFamily<Json, ConsensoOspite> consentStatusOspiteProvider(
    QStringLiteral("consent_status_ospite"), [](velplat::Ref& ref, const ConsensoOspite& chiave) {
        return leggiStatoOspite(ref.read(apiClientProvider), chiave);
    });

const velplat::FutureProvider<Json>& statoConsensoDi(const QString& chiave, const std::optional<QString>& hostStudioId)
{
    const QString host = hostStudioId.value_or(QString()).trimmed();
    if (host.isEmpty())
        return consentStatusProvider(chiave);
    return consentStatusOspiteProvider(ConsensoOspite{host, chiave});
}

QString conteggioConsensi(const std::optional<Json>& stato, const S::Lookup& frase)
{
    if (!stato || !stato->is_object() || testoConsenso(*stato, "status") != QLatin1String("signed"))
        return {};
    const int firmati = interoConsenso(*stato, "signed_count", 1);
    const int daCompletare = interoConsenso(*stato, "da_completare", 0);
    QStringList parti;
    if (firmati > 1)
        parti.append(frase(QStringLiteral("consent.count_signed"), {{QStringLiteral("n"), QString::number(firmati)}}));
    if (daCompletare > 0)
        parti.append(
            frase(QStringLiteral("consent.count_to_complete"), {{QStringLiteral("n"), QString::number(daCompletare)}}));
    return parti.join(QStringLiteral(" · "));
}

} // namespace vl
