#include "vl_studio/core/auth/secure_token_storage.h"

#include "vl_studio/core/devices/secure_key_unavailable_exception.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/async/exception_text.h"
#include "platform/prefs/preferences.h"
#include "platform/securestore/secure_store.h"

#include <QDebug>

namespace vl {

namespace {

// The service the system store keeps the application's keys under.
const QString kServizio = QStringLiteral("Velarion Studio");
const QString kGettoneNegozio = QStringLiteral("vel_negozio_gettone");

std::optional<QString> pieno(std::optional<QString> value)
{
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

void avvisa(const char* what, const std::exception_ptr& error)
{
    qWarning().noquote() << "SecureTokenStorage:" << what << velplat::exceptionText(error);
}

} // namespace

SecureTokenStorage& SecureTokenStorage::instance()
{
    static SecureTokenStorage storage;
    return storage;
}

void SecureTokenStorage::setStore(velplat::SecureStore* store)
{
    SecureTokenStorage& storage = instance();
    storage.m_store = store;
    storage.m_disponibile = true;
    storage.m_memoria.clear();
}

velplat::SecureStore& SecureTokenStorage::store()
{
    if (m_store)
        return *m_store;
    if (!m_system)
        m_system = velplat::makeKeychainStore(kServizio);
    return *m_system;
}

void SecureTokenStorage::spegni()
{
    m_disponibile = false;
}

QCoro::Task<std::optional<QString>> SecureTokenStorage::read(QString key)
{
    if (m_disponibile) {
        std::exception_ptr failed;
        try {
            std::optional<QString> value = pieno(co_await store().read(key));
            if (value)
                co_return value;
        } catch (...) {
            failed = std::current_exception();
        }
        if (failed) {
            avvisa("secure read failed, fallback:", failed);
            spegni();
        }
    }
    const auto remembered = m_memoria.constFind(key);
    if (remembered != m_memoria.cend())
        co_return remembered.value();
    velplat::Preferences& prefs = DevicePreferences::instance();
    const std::optional<QString> plain = pieno(prefs.getString(key));
    if (!plain)
        co_return std::nullopt;
    // A plain copy left by an earlier version moves into the secure store, or into the launch
    // memory when the store fails; either way it does not stay in the clear.
    bool spostato = false;
    if (m_disponibile) {
        std::exception_ptr failed;
        try {
            co_await store().write(key, *plain);
            spostato = true;
        } catch (...) {
            failed = std::current_exception();
        }
        if (failed) {
            avvisa("secure write failed, fallback:", failed);
            spegni();
        }
    }
    if (!spostato)
        m_memoria.insert(key, *plain);
    DevicePreferences::instance().remove(key);
    co_return plain;
}

QCoro::Task<> SecureTokenStorage::write(QString key, QString value)
{
    if (m_disponibile) {
        std::exception_ptr failed;
        try {
            co_await store().write(key, value);
        } catch (...) {
            failed = std::current_exception();
        }
        if (!failed) {
            DevicePreferences::instance().remove(key);
            m_memoria.remove(key);
            co_return;
        }
        avvisa("secure write failed, fallback:", failed);
        spegni();
    }
    // Never into the plain preferences: for this launch only.
    m_memoria.insert(key, value);
    DevicePreferences::instance().remove(key);
}

QCoro::Task<> SecureTokenStorage::remove(QString key)
{
    if (m_disponibile) {
        std::exception_ptr failed;
        try {
            co_await store().remove(key);
        } catch (...) {
            failed = std::current_exception();
        }
        if (failed) {
            avvisa("secure delete failed, fallback:", failed);
            spegni();
        }
    }
    m_memoria.remove(key);
    DevicePreferences::instance().remove(key);
}

QCoro::Task<std::optional<QString>> SecureTokenStorage::readKey(QString key)
{
    try {
        co_return pieno(co_await store().read(key));
    } catch (const std::exception& error) {
        throw SecureKeyUnavailableException(QStringLiteral("read_failed: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> SecureTokenStorage::writeKey(QString key, QString value)
{
    try {
        co_await store().write(key, value);
    } catch (const std::exception& error) {
        throw SecureKeyUnavailableException(QStringLiteral("write_failed: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> SecureTokenStorage::removeKey(QString key)
{
    try {
        co_await store().remove(key);
    } catch (const std::exception& error) {
        throw SecureKeyUnavailableException(QStringLiteral("delete_failed: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<std::optional<QString>> ScrignoNegozioVero::leggi()
{
    return SecureTokenStorage::instance().read(kGettoneNegozio);
}

QCoro::Task<> ScrignoNegozioVero::scrivi(QString token)
{
    return SecureTokenStorage::instance().write(kGettoneNegozio, std::move(token));
}

QCoro::Task<> ScrignoNegozioVero::togli()
{
    return SecureTokenStorage::instance().remove(kGettoneNegozio);
}

} // namespace vl
