#pragma once
// A fake relay for the studio's device, key, envelope and cloud-place tests: a fake back end, a
// client pointed at it with a session, and a device keychain over a secure store that can be
// made to fail. For the studio's test program only: it includes the studio's core.

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/devices/portachiavi_dispositivo.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/scrigno_di_prova.h"
#include "tests/support/task_wait.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace veltest {


// One device: its secure store, keychain and identity.
struct Dispositivo {
    ScrignoDiProva scrigno;
    vl::PortachiaviDispositivo portachiavi{scrigno};

    std::shared_ptr<vl::IdentitaDispositivo> identita() { return waitOrThrow(portachiavi.identita()); }
    QString deviceId(const QString& studio) { return identita()->deviceId(studio); }
    // This device as the relay lists it among the recipients.
    nlohmann::ordered_json comeDestinatario(const QString& studio)
    {
        nlohmann::ordered_json voce = identita()->chiaviPubbliche().comeCorpo();
        voce["device_id"] = deviceId(studio).toStdString();
        return voce;
    }
};

// A client of `origine` signed in as an admin of `studio`.
inline std::shared_ptr<vl::ApiClient> clientVerso(const QString& origine,
                                                  const QString& studio = QStringLiteral("studio-1"))
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origine;
    auto client = std::make_shared<vl::ApiClient>(config);
    client->setSession(QStringLiteral("tok"), studio, QStringLiteral("admin"));
    return client;
}

// An address where nothing listens: requests there get no answer.
inline QString origineMuta()
{
    return QStringLiteral("http://127.0.0.1:1");
}

inline nlohmann::ordered_json corpoDi(const SeenRequest& richiesta)
{
    return nlohmann::ordered_json::parse(richiesta.body);
}

inline FakeAnswer json(int status, const nlohmann::ordered_json& corpo)
{
    return answer(status, corpo.dump());
}

} // namespace veltest
