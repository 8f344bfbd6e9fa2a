#include "tests/plugins/plugin_test_harness.h"

#include "tests/support/test_support.h"

#include <QDesktopServices>

#include <qcoro/qcorotask.h>

namespace quadro {

void PrintTo(const EncodableValue& value, std::ostream* out)
{
    if (value.isNull()) {
        *out << "null";
    } else if (const auto* flag = value.getIf<bool>()) {
        *out << (*flag ? "true" : "false");
    } else if (value.getIf<int32_t>() || value.getIf<int64_t>()) {
        *out << value.longValue();
    } else if (const auto* number = value.getIf<double>()) {
        *out << *number;
    } else if (const auto* text = value.getIf<QString>()) {
        *out << '"' << text->toStdString() << '"';
    } else if (const auto* list = value.getIf<EncodableList>()) {
        *out << '[';
        for (std::size_t i = 0; i < list->size(); ++i) {
            *out << (i ? ", " : "");
            PrintTo((*list)[i], out);
        }
        *out << ']';
    } else if (const auto* map = value.getIf<EncodableMap>()) {
        *out << '{';
        bool first = true;
        for (const auto& [key, item] : *map) {
            *out << (first ? "" : ", ");
            first = false;
            PrintTo(key, out);
            *out << ": ";
            PrintTo(item, out);
        }
        *out << '}';
    } else {
        *out << "<typed data>";
    }
}

} // namespace quadro

namespace velplugins::test {

TestRegistrar::TestRegistrar(quadro::BinaryMessenger* messenger, QWidget* view) : m_messenger(messenger), m_view(view) {}

TestRegistrar::~TestRegistrar()
{
    clear();
}

void TestRegistrar::addPlugin(std::unique_ptr<quadro::Plugin> plugin)
{
    if (plugin)
        m_plugins.push_back(std::move(plugin));
}

void TestRegistrar::clear()
{
    while (!m_plugins.empty())
        m_plugins.pop_back();
}

std::string CallOutcome::describe() const
{
    if (missing)
        return "missing plugin";
    if (error)
        return "error " + error->code().toStdString() + ": " + error->message().toStdString();
    return "value";
}

PluginTest::PluginTest() : m_registrar(m_bus.platformMessenger(), nullptr) {}

PluginTest::~PluginTest()
{
    // Plugins go before the bus they are bound on, as in the engine.
    m_registrar.clear();
}

namespace {

// QCoro 0.8's waitFor never returns when the awaited task throws: the error is caught inside
// the awaited coroutine instead.
QCoro::Task<CallOutcome> invokeCatching(quadro::BinaryMessenger* messenger, QString channel, QString method,
                                        quadro::EncodableValue arguments)
{
    quadro::MethodChannel methods(messenger, channel);
    CallOutcome outcome;
    try {
        outcome.value = co_await methods.invoke(method, arguments);
    } catch (const quadro::PlatformException& error) {
        outcome.error = error;
    } catch (const quadro::MissingPluginException&) {
        outcome.missing = true;
    }
    co_return outcome;
}

} // namespace

CallOutcome callOn(quadro::BinaryMessenger* messenger, const QString& channel, const QString& method,
                   const quadro::EncodableValue& arguments)
{
    return QCoro::waitFor(invokeCatching(messenger, channel, method, arguments));
}

CallOutcome PluginTest::call(const QString& channel, const QString& method, const quadro::EncodableValue& arguments)
{
    return callOn(applicationEnd(), channel, method, arguments);
}

std::unique_ptr<quadro::EventSubscription> PluginTest::listen(const QString& channel, EventLog& log)
{
    quadro::EventChannel events(applicationEnd(), channel);
    quadro::EventCallbacks callbacks;
    callbacks.onEvent = [&log](const quadro::EncodableValue& event) { log.events.push_back(event); };
    callbacks.onError = [&log](const quadro::PlatformException& error) { log.errorCodes.push_back(error.code()); };
    auto subscription = events.listen({}, std::move(callbacks));
    // The listening is a message too: let the native side take it before events are sent.
    bool settled = false;
    quadro::MethodChannel probe(applicationEnd(), QStringLiteral("vl_studio/test/settle"));
    probe.invokeMethod(QStringLiteral("settle"), {}, {}, {}, [&settled] { settled = true; });
    veltest::waitUntil([&settled] { return settled; });
    return subscription;
}

quadro::EncodableValue args(std::initializer_list<std::pair<const char*, quadro::EncodableValue>> entries)
{
    quadro::EncodableMap map;
    for (const auto& [key, value] : entries)
        map[quadro::EncodableValue(QString::fromUtf8(key))] = value;
    return map;
}

QString stringOf(const CallOutcome& outcome)
{
    const QString* text = outcome.value ? outcome.value->getIf<QString>() : nullptr;
    EXPECT_NE(text, nullptr) << "expected a string, got " << outcome.describe();
    return text ? *text : QString();
}

} // namespace velplugins::test
