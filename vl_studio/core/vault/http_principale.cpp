#include "vl_studio/core/vault/http_principale.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/devices/risposta_relay.h"

#include "platform/async/exception_text.h"

#include <QDebug>

#include <utility>

namespace vl {

namespace {

using JsonPrincipale = nlohmann::ordered_json;

std::optional<qint64> interoSeNumero(const JsonPrincipale& oggetto, const char* chiave)
{
    const auto valore = oggetto.find(chiave);
    if (valore == oggetto.end() || !valore->is_number())
        return std::nullopt;
    if (valore->is_number_float())
        return static_cast<qint64>(valore->get<double>());
    return valore->get<qint64>();
}

} // namespace

RispostaPrincipale leggiRispostaPrincipale(const nlohmann::ordered_json& corpo)
{
    if (!corpo.is_object() || !corpo.contains("ok") || corpo["ok"] != true || !corpo.contains("principale")
        || !corpo["principale"].is_object())
        return {};
    const JsonPrincipale& principale = corpo["principale"];
    RispostaPrincipale risposta;
    risposta.risposto = true;
    risposta.sonoIo = principale.contains("sono_io") && principale["sono_io"] == true;
    risposta.vistoMs = interoSeNumero(principale, "visto_ms");
    risposta.cloudUltimoMs = interoSeNumero(corpo, "cloud_ultimo_ms");
    return risposta;
}

HttpPrincipale::HttpPrincipale(std::shared_ptr<ApiClient> client, std::function<QCoro::Task<QString>()> idRoster,
                               std::function<QCoro::Task<QByteArray>()> identitaBackup)
    : m_client(std::move(client))
    , m_idRoster(std::move(idRoster))
    , m_identitaBackup(std::move(identitaBackup))
{
}

QCoro::Task<RispostaPrincipale> HttpPrincipale::scegli() const
{
    return chiedi(QStringLiteral("scelta"));
}

QCoro::Task<RispostaPrincipale> HttpPrincipale::presenza() const
{
    return chiedi(QStringLiteral("presenza"));
}

QCoro::Task<RispostaPrincipale> HttpPrincipale::chiedi(QString motivo) const
{
    // Copies first: the caller may drop this object while the request runs.
    const std::shared_ptr<ApiClient> client = m_client;
    const std::function<QCoro::Task<QString>()> idRoster = m_idRoster;
    const std::function<QCoro::Task<QByteArray>()> identitaBackup = m_identitaBackup;
    try {
        const QString id = co_await idRoster();
        const QByteArray identita = co_await identitaBackup();
        JsonPrincipale corpo = JsonPrincipale::object();
        corpo["device_id"] = id.toStdString();
        corpo["dispositivo_backup"] = identita.toHex().toStdString();
        corpo["motivo"] = motivo.toStdString();
        const ApiQuery senzaQuery;
        const QString percorso = QString::fromLatin1(kPercorsoPrincipale);
        const QString metodo = QStringLiteral("POST");
        const RispostaRelay risposta = co_await chiediAlRelay(client, metodo, percorso, senzaQuery, corpo);
        if (risposta.risposto && risposta.status == 200)
            co_return leggiRispostaPrincipale(risposta.body);
        qInfo().noquote() << "[backup] principale (" + motivo + "): stato" << risposta.status;
    } catch (...) {
        qInfo().noquote() << "[backup] principale (" + motivo + ") non riuscito: "
                                 + velplat::exceptionText(std::current_exception());
    }
    co_return RispostaPrincipale{};
}

} // namespace vl
