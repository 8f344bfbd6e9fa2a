#pragma once
// A fake relay for the roster, key and envelope tests: a fake back end, a client pointed at it
// with a session, and a device keychain over an in-memory secure store that can be made to fail.

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/dispositivi/portachiavi_dispositivo.h"

#include "platform/securestore/secure_store.h"
#include "tests/platform/http/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace veltest {

// A secure store whose reads can be refused.
class ScrignoGuastabile final : public velplat::SecureStore {
public:
    bool rifiuta = false;
    std::unique_ptr<velplat::SecureStore> dentro = velplat::makeMemorySecureStore();

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (rifiuta)
            throw velplat::SecureStoreError("locked");
        co_return co_await dentro->read(key);
    }
    QCoro::Task<> write(QString key, QString value) override { co_await dentro->write(key, value); }
    QCoro::Task<> remove(QString key) override { co_await dentro->remove(key); }
    QCoro::Task<bool> containsKey(QString key) override { co_return co_await dentro->containsKey(key); }
    QCoro::Task<std::map<QString, QString>> readAll() override { co_return co_await dentro->readAll(); }
    QCoro::Task<> removeAll() override { co_await dentro->removeAll(); }
};

// One device: its secure store, keychain and identity.
struct Dispositivo {
    ScrignoGuastabile scrigno;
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

inline std::shared_ptr<vl::ApiClient> clientVerso(const QString& origine)
{
    vl::ApiClient::Config config;
    config.builtInBaseUrl = origine;
    auto client = std::make_shared<vl::ApiClient>(config);
    client->setSession(QStringLiteral("tok"), QStringLiteral("studio-1"), QStringLiteral("admin"));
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
