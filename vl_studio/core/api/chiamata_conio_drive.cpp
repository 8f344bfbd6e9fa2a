#include "vl_studio/core/api/chiamata_conio_drive.h"

#include "vl_studio/core/api/api_client.h"
#include "platform/http/http_failure.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <optional>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

enum class Collegato { sconosciuto, si, no };

struct StatoConio {
    Collegato collegato = Collegato::sconosciuto;
    std::optional<std::chrono::milliseconds> ultimoControllo;
};

QString testoErrore(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

QCoro::Task<Json> chiama(std::shared_ptr<ApiClient> client, std::shared_ptr<StatoConio> stato, OraConioDrive ora,
                         QString path)
{
    if (stato->collegato != Collegato::si) {
        const bool daControllare = stato->collegato == Collegato::sconosciuto || !stato->ultimoControllo
            || ora() - *stato->ultimoControllo >= kRicontrolloDrive;
        if (daControllare) {
            try {
                const Json risposta = co_await client->get(kPercorsoDriveCollegato);
                const auto flag = risposta.find("drive_connesso");
                stato->collegato = flag != risposta.end() && flag->is_boolean() && flag->get<bool>() ? Collegato::si
                                                                                                     : Collegato::no;
                stato->ultimoControllo = ora();
            } catch (...) {
                // A failed check says nothing about Drive: ask for the token anyway.
                qWarning().noquote() << "[drive] controllo del collegamento non riuscito: "
                        + velplat::exceptionText(std::current_exception());
                stato->collegato = Collegato::sconosciuto;
            }
        }
        if (stato->collegato == Collegato::no)
            co_return Json{{"error", "drive_non_connesso"}};
    }

    std::optional<Json> rifiuto;
    try {
        co_return co_await client->post(path);
    } catch (const HttpFailure& failure) {
        const auto& response = failure.response();
        if (!response || !response->body.is_object() || !response->body.contains("error"))
            throw;
        rifiuto = response->body;
    }
    if (testoErrore((*rifiuto)["error"]).contains(QStringLiteral("drive_non_connesso"))) {
        stato->collegato = Collegato::no;
        stato->ultimoControllo = ora();
    }
    co_return Json(*rifiuto);
}

} // namespace

ChiamataConioDrive chiamataConioDrive(std::shared_ptr<ApiClient> client, OraConioDrive ora)
{
    if (!ora) {
        ora = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
        };
    }
    auto stato = std::make_shared<StatoConio>();
    return [client = std::move(client), stato, ora = std::move(ora)](QString path) {
        return chiama(client, stato, ora, std::move(path));
    };
}

} // namespace vl
