#pragma once

#include "tests/support/url_catcher.h"
// Plugins under test on the real message bus: a registrar over the bus's native end, and
// calls and event listenings from the application end, as the application makes them.

#include "platform/quadro/event_channel.h"
#include "platform/quadro/message_bus.h"
#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"
#include "platform/quadro/texture_registry.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// Readable strings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace quadro {
// Readable values in failure messages.
void PrintTo(const EncodableValue& value, std::ostream* out);
} // namespace quadro

namespace velplugins::test {

// Keeps the plugins it is handed until it dies (the last added first), like the engine's.
class TestRegistrar final : public quadro::PluginRegistrar {
public:
    TestRegistrar(quadro::BinaryMessenger* messenger, QWidget* view);
    ~TestRegistrar() override;

    quadro::BinaryMessenger* messenger() override { return m_messenger; }
    quadro::TextureRegistrar* textureRegistrar() override { return &m_textures; }
    QWidget* view() override { return m_view; }
    void addPlugin(std::unique_ptr<quadro::Plugin> plugin) override;

    // Drops the plugins now, as an engine shutdown does.
    void clear();
    std::size_t pluginCount() const { return m_plugins.size(); }

private:
    quadro::BinaryMessenger* m_messenger;
    quadro::TextureRegistry m_textures;
    QWidget* m_view;
    std::vector<std::unique_ptr<quadro::Plugin>> m_plugins;
};

// What the application end got back from one call.
struct CallOutcome {
    std::optional<quadro::EncodableValue> value;
    std::optional<quadro::PlatformException> error;
    bool missing = false; // MissingPluginException

    // "value", "error <code>: <message>" or "missing", for failure messages.
    std::string describe() const;
};

// Calls `method` on `channel` from `messenger` (an application end) and waits for the answer.
CallOutcome callOn(quadro::BinaryMessenger* messenger, const QString& channel, const QString& method,
                   const quadro::EncodableValue& arguments = {});

// Collects the events of one listening.
struct EventLog {
    std::vector<quadro::EncodableValue> events;
    std::vector<QString> errorCodes;
};

// A fixture with a bus, a registrar (without a view unless a test gives one) and helpers.
class PluginTest : public ::testing::Test {
protected:
    PluginTest();
    ~PluginTest() override;

    // Calls `method` on `channel` from the application end and waits for the answer.
    CallOutcome call(const QString& channel, const QString& method, const quadro::EncodableValue& arguments = {});

    // Listens on an event channel; the returned subscription keeps the listening.
    std::unique_ptr<quadro::EventSubscription> listen(const QString& channel, EventLog& log);

    quadro::BinaryMessenger* applicationEnd() { return m_bus.applicationMessenger(); }

    quadro::MessageBus m_bus;
    TestRegistrar m_registrar;
};

using veltest::UrlCatcher;

// {"key": value, ...} with string keys.
quadro::EncodableValue args(std::initializer_list<std::pair<const char*, quadro::EncodableValue>> entries);

// The text of a string result; fails the test (and returns "") for anything else.
QString stringOf(const CallOutcome& outcome);

} // namespace velplugins::test
