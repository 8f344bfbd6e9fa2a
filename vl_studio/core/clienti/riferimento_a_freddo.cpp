#include "vl_studio/core/clienti/riferimento_a_freddo.h"

#include "platform/http/http_failure.h"
#include "vl_studio/core/clienti/indirizzo_cliente.h"
#include "vl_studio/core/utils/carico_condiviso.h"

#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

const QString kPercorso = QStringLiteral("/chat/riferimento");

QHash<QString, std::shared_ptr<CaricoCondiviso>>& inVolo()
{
    static QHash<QString, std::shared_ptr<CaricoCondiviso>> pending;
    return pending;
}

QSet<QString>& rifiutati()
{
    static QSet<QString> refused;
    return refused;
}

QString nomeTipo(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

QCoro::Task<> chiedi(QString key, QString id, QString host, RiferimentoAFreddo::Posta posta,
                     std::shared_ptr<CaricoCondiviso> carico)
{
    Json body{{"wa_user_id", id.toStdString()}};
    if (!host.isEmpty())
        body["host_studio_id"] = host.toStdString();
    try {
        const Json answer = co_await posta(kPercorso, body);
        QString ref;
        const auto found = answer.is_object() ? answer.find("client_ref") : answer.end();
        if (answer.is_object() && found != answer.end() && found->is_string())
            ref = QString::fromStdString(found->get<std::string>()).trimmed();
        if (!IndirizzoCliente::eRiferimento(ref)) {
            rifiutati().insert(key);
        } else {
            Json row{{"wa_user_id", id.toStdString()}, {"client_ref", ref.toStdString()}};
            if (!host.isEmpty())
                row["host_studio_id"] = host.toStdString();
            IndirizzoCliente::impara(row);
        }
    } catch (const HttpFailure& failure) {
        const int status = failure.status().value_or(0);
        // These say the back end has no reference to give; anything else may pass.
        if (status == 400 || status == 403 || status == 404 || status == 503)
            rifiutati().insert(key);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[riferimento_a_freddo] domanda non riuscita, resta il numero: " + nomeTipo(typeid(error));
    } catch (...) {
        qWarning().noquote() << "[riferimento_a_freddo] domanda non riuscita, resta il numero: sconosciuto";
    }
    inVolo().remove(key);
    carico->concludi(nullptr);
}

} // namespace

QCoro::Task<> RiferimentoAFreddo::assicura(QString clientId, Posta posta, std::optional<QString> hostStudioId)
{
    const QString id = clientId.trimmed();
    const QString host = hostStudioId.value_or(QString()).trimmed();
    if (id.isEmpty() || IndirizzoCliente::eRiferimento(id) || IndirizzoCliente::eEvento(id)
        || IndirizzoCliente::riferimentoDi(id, host))
        co_return;
    const QString key = IndirizzoCliente::chiave(id, host);
    if (rifiutati().contains(key))
        co_return;
    std::shared_ptr<CaricoCondiviso> carico = inVolo().value(key);
    if (!carico) {
        carico = std::make_shared<CaricoCondiviso>();
        inVolo().insert(key, carico);
        velplat::start(chiedi(key, id, host, std::move(posta), carico));
    }
    co_await carico->attendi();
}

} // namespace vl
