#include "plugins/secure_storage/secure_storage_plugin.h"

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"
#include "platform/securestore/secure_store.h"
#include "plugins/plugin_support/plugin_support.h"

namespace velplugins {
namespace {

const QString* stringArgument(const quadro::EncodableValue& arguments, const char* key)
{
    const auto* value = argument(arguments, key);
    return value ? value->getIf<QString>() : nullptr;
}

enum class Operation { Read, Write, Delete, ContainsKey, ReadAll, DeleteAll };

std::optional<Operation> operationOf(const QString& method)
{
    static const std::map<QString, Operation> operations{
        {QStringLiteral("read"), Operation::Read},
        {QStringLiteral("write"), Operation::Write},
        {QStringLiteral("delete"), Operation::Delete},
        {QStringLiteral("containsKey"), Operation::ContainsKey},
        {QStringLiteral("readAll"), Operation::ReadAll},
        {QStringLiteral("deleteAll"), Operation::DeleteAll},
    };
    const auto it = operations.find(method);
    if (it == operations.end())
        return std::nullopt;
    return it->second;
}

class SecureStoragePlugin final : public QObject {
public:
    SecureStoragePlugin(quadro::PluginRegistrar* registrar, std::unique_ptr<velplat::SecureStore> store)
        : m_store(std::move(store))
        , m_channel(registrar->messenger(), QStringLiteral("vl_studio/secure_storage"))
    {
        m_channel.setMethodCallHandler([this](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
            // The task runs on by itself; it answers `result` when the store has answered.
            handle(call, std::move(result));
        });
    }

    ~SecureStoragePlugin() override
    {
        m_channel.setMethodCallHandler({});
    }

private:
    QCoro::Task<> handle(quadro::MethodCall call, std::unique_ptr<quadro::MethodResult> result)
    {
        const std::optional<Operation> operation = operationOf(call.method);
        if (!operation) {
            result->notImplemented();
            co_return;
        }
        const bool needsKey = *operation != Operation::ReadAll && *operation != Operation::DeleteAll;
        const QString* key = stringArgument(call.arguments, "key");
        if (needsKey && (!key || key->isEmpty())) {
            badArgs(*result, call.method + QStringLiteral(" needs a non-empty key"));
            co_return;
        }
        const QString* value = stringArgument(call.arguments, "value");
        if (*operation == Operation::Write && !value) {
            badArgs(*result, QStringLiteral("write needs a string value"));
            co_return;
        }

        const QString keyText = key ? *key : QString();
        const QString valueText = value ? *value : QString();
        QPointer<SecureStoragePlugin> self(this);
        try {
            // Plain statements around each co_await: GCC 12 mishandles awaits inside switch
            // cases and range-for headers.
            const quadro::EncodableValue answer =
                co_await perform(m_store.get(), *operation, keyText, valueText);
            // A plugin gone meanwhile leaves `result` to answer "not implemented" as it dies.
            if (self)
                result->success(answer);
        } catch (const std::exception& error) {
            // SecureStoreError by contract; anything else from the store is answered the same way.
            qWarning().noquote() << "[secure_storage]" << call.method << "failed:" << error.what();
            if (self)
                result->error(QStringLiteral("secure_store"), QString::fromUtf8(error.what()));
        }
    }

    static QCoro::Task<quadro::EncodableValue> perform(velplat::SecureStore* store, Operation operation, QString key,
                                                       QString value)
    {
        if (operation == Operation::Read) {
            const std::optional<QString> stored = co_await store->read(key);
            co_return stored ? quadro::EncodableValue(*stored) : quadro::EncodableValue();
        }
        if (operation == Operation::Write) {
            co_await store->write(key, value);
            co_return quadro::EncodableValue();
        }
        if (operation == Operation::Delete) {
            co_await store->remove(key);
            co_return quadro::EncodableValue();
        }
        if (operation == Operation::ContainsKey) {
            const bool contained = co_await store->containsKey(key);
            co_return quadro::EncodableValue(contained);
        }
        if (operation == Operation::ReadAll) {
            const std::map<QString, QString> stored = co_await store->readAll();
            quadro::EncodableMap all;
            for (const auto& [storedKey, storedValue] : stored)
                all[storedKey] = storedValue;
            co_return quadro::EncodableValue(std::move(all));
        }
        co_await store->removeAll();
        co_return quadro::EncodableValue();
    }

    std::unique_ptr<velplat::SecureStore> m_store;
    quadro::MethodChannel m_channel;
};

} // namespace

void registerSecureStoragePlugin(quadro::PluginRegistrar* registrar)
{
    // The credential store is opened only for a registration that binds.
    if (isRegisteredOn<SecureStoragePlugin>(registrar))
        return;
    registerSecureStoragePlugin(registrar, velplat::makeKeychainStore(QString::fromUtf8(kSecureStorageService)));
}

void registerSecureStoragePlugin(quadro::PluginRegistrar* registrar, std::unique_ptr<velplat::SecureStore> store)
{
    registerOnce<SecureStoragePlugin>(registrar, std::move(store));
}

} // namespace velplugins
