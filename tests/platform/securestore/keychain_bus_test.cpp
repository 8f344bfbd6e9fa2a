// The system store and the session bus: without one it answers at once and starts none of its
// own; with one (run_with_keyring.sh) its answers come back on the caller's thread.
#include "platform/securestore/secure_store.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace keychain_bus_test {

namespace {

using namespace std::chrono_literals;

bool secretServiceAvailable()
{
    return qEnvironmentVariable("VEL_SECRET_SERVICE") == QLatin1String("1");
}

// Sets environment variables for the test's life and puts the old values back.
class Ambiente {
public:
    void imposta(const char* name, const QByteArray& value)
    {
        salva(name);
        qputenv(name, value);
    }
    void togli(const char* name)
    {
        salva(name);
        qunsetenv(name);
    }
    ~Ambiente()
    {
        for (auto it = m_prima.rbegin(); it != m_prima.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    void salva(const char* name)
    {
        m_prima.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                   : std::nullopt);
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_prima;
};

// Stands for the bus starter the libraries would run: notes that it ran, then hangs until the
// test lets it go (at most 20 s), as a bus start-up that never completes.
const char* const kFintoDbusLaunch = R"(#!/bin/sh
: > "$VEL_FINTO_BUS/avviato"
i=0
while [ ! -e "$VEL_FINTO_BUS/via" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done
exit 1
)";

struct Esito {
    bool finito = false;
    std::optional<QString> valore;
    std::string errore;
    bool sulFiloChiamante = false;
};

QCoro::Task<> leggi(velplat::SecureStore& store, QString chiave, std::shared_ptr<Esito> esito)
{
    QThread* const chiamante = QThread::currentThread();
    try {
        esito->valore = co_await store.read(std::move(chiave));
    } catch (const velplat::SecureStoreError& error) {
        esito->errore = error.what();
    }
    esito->sulFiloChiamante = QThread::currentThread() == chiamante;
    esito->finito = true;
}

} // namespace

TEST(KeychainBus, WithoutASessionBusTheStoreFailsAtOnceAndStartsNoBus)
{
    if (secretServiceAvailable())
        GTEST_SKIP() << "a Secret Service is running in this process's session";
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString bin = cartella.filePath(QStringLiteral("bin"));
    const QString runtime = cartella.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(runtime));
    QFile script(bin + QStringLiteral("/dbus-launch"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kFintoDbusLaunch);
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // No bus address, a runtime folder without a user bus, an X display to autolaunch on.
    Ambiente ambiente;
    ambiente.togli("DBUS_SESSION_BUS_ADDRESS");
    ambiente.imposta("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    ambiente.imposta("DISPLAY", ":vel-test");
    ambiente.togli("XDG_CURRENT_DESKTOP");
    ambiente.imposta("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
    ambiente.imposta("VEL_FINTO_BUS", cartella.path().toLocal8Bit());
    const auto avviato = [&] { return QFile::exists(cartella.filePath(QStringLiteral("avviato"))); };

    std::unique_ptr<velplat::SecureStore> store = velplat::makeKeychainStore(QStringLiteral("velarion-test-bus"));
    auto esito = std::make_shared<Esito>();
    auto lettura = leggi(*store, QStringLiteral("vel_token"), esito);
    const bool finito = veltest::waitUntil([&] { return esito->finito || avviato(); }, 30s);
    const bool busAvviato = avviato();
    // Lets a started bus starter go, so a failing run does not leave it behind.
    QFile(cartella.filePath(QStringLiteral("via"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(finito);
    EXPECT_FALSE(busAvviato) << "the store started a session bus of its own";
    ASSERT_TRUE(veltest::waitUntil([&] { return esito->finito; }, 30s));
    EXPECT_EQ(esito->valore, std::nullopt);
    EXPECT_NE(esito->errore.find("read \"vel_token\" failed: no session bus"), std::string::npos) << esito->errore;
}

TEST(KeychainBus, AnswersOfTheSecretServiceComeBackOnTheCallersThread)
{
    if (!secretServiceAvailable())
        GTEST_SKIP() << "no Secret Service (VEL_SECRET_SERVICE=1 not set)";
    std::unique_ptr<velplat::SecureStore> store =
        velplat::makeKeychainStore(QStringLiteral("velarion-test-bus-%1").arg(QCoreApplication::applicationPid()));
    veltest::waitOrThrow(store->write(QStringLiteral("vel_token"), QStringLiteral("valore")));
    auto esito = std::make_shared<Esito>();
    veltest::waitOrThrow(leggi(*store, QStringLiteral("vel_token"), esito));
    EXPECT_EQ(esito->valore, QStringLiteral("valore"));
    EXPECT_TRUE(esito->sulFiloChiamante);
    veltest::waitOrThrow(store->removeAll());
}

} // namespace keychain_bus_test
