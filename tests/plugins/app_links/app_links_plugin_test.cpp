#include "plugins/app_links/app_links_plugin.h"

#include "tests/plugins/plugin_test_harness.h"
#include "tests/support/test_support.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velplugins::test {
namespace app_links_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/app_links");
const QString kEvents = QStringLiteral("vl_studio/app_links/events");
const QString kCallback = QStringLiteral("vlstudio://oauth-callback?code=c0de&state=st4te");

QString oversizedLink()
{
    return QStringLiteral("vlstudio://oauth-callback?code=") + QString(int(kMaxAppLinkBytes), QLatin1Char('x'));
}

class AppLinksPluginTest : public PluginTest {
protected:
    void registerWith(const QStringList& arguments)
    {
        registerAppLinksPlugin(&m_registrar, AppLinksOptions{arguments, serverName()});
    }

    QString serverName() const { return m_dir.filePath(QStringLiteral("links")); }

    // Sends raw bytes as a second start would, without the hand-over's own checks.
    void sendRaw(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        ASSERT_TRUE(socket.waitForBytesWritten(2000));
        socket.disconnectFromServer();
    }

    // Starts the plugin, listens to its events and hands kCallback over as a second start
    // would: the link must arrive on the stream, alone.
    void expectHandOverReachesTheStream()
    {
        registerWith({});
        EventLog log;
        const auto subscription = listen(kEvents, log);
        EXPECT_TRUE(AppLinksPlugin::handOverToRunningInstance({QStringLiteral("vl_studio"), kCallback}, serverName()));
        ASSERT_TRUE(veltest::waitUntil([&log] { return !log.events.empty(); }));
        EXPECT_EQ(log.events, std::vector<quadro::EncodableValue>{kCallback});
    }

    QTemporaryDir m_dir;
};

TEST_F(AppLinksPluginTest, InitialLinkComesFromTheCommandLine)
{
    const struct {
        const char* label;
        QStringList arguments;
        quadro::EncodableValue expected;
    } cases[] = {
        {"no arguments", {}, {}},
        {"no link", {"--verbose", "https://example.com/"}, {}},
        {"link after options", {"--verbose", kCallback}, kCallback},
        {"first of two links", {kCallback, "vlstudio://second"}, kCallback},
        {"scheme in capitals", {"VLSTUDIO://oauth-callback?code=1"}, "VLSTUDIO://oauth-callback?code=1"},
        {"oversized link", {oversizedLink()}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        registerWith(c.arguments);
        for (const char* method : {"getInitialLink", "getLatestLink"}) {
            const CallOutcome outcome = call(kChannel, QString::fromLatin1(method));
            ASSERT_TRUE(outcome.value) << outcome.describe();
            EXPECT_EQ(*outcome.value, c.expected) << method;
        }
        m_registrar.clear();
    }
}

TEST_F(AppLinksPluginTest, LinkOfASecondStartReachesTheEventStream)
{
    expectHandOverReachesTheStream();
    EXPECT_EQ(stringOf(call(kChannel, QStringLiteral("getLatestLink"))), kCallback);
    EXPECT_TRUE(call(kChannel, QStringLiteral("getInitialLink")).value->isNull());
}

TEST_F(AppLinksPluginTest, NothingToHandOverWithoutALinkOrAnInstance)
{
    // No instance listens yet.
    EXPECT_FALSE(AppLinksPlugin::handOverToRunningInstance({QStringLiteral("vl_studio"), kCallback}, serverName()));
    registerWith({});
    const struct {
        const char* label;
        QStringList arguments;
    } cases[] = {
        {"no link", {"vl_studio", "--verbose"}},
        {"program path only", {kCallback}},
        {"other scheme", {"vl_studio", "https://evil.example/?code=1"}},
        {"oversized", {"vl_studio", oversizedLink()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(AppLinksPlugin::handOverToRunningInstance(c.arguments, serverName()));
    }
}

TEST_F(AppLinksPluginTest, ServerDropsForeignAndOversizedLinks)
{
    registerWith({});
    EventLog log;
    const auto subscription = listen(kEvents, log);
    sendRaw("https://evil.example/?code=stolen\n");
    sendRaw("vlstudio-other://x\n");
    sendRaw(oversizedLink().toUtf8() + '\n');
    sendRaw(QByteArray(3 * kMaxAppLinkBytes, 'v'));
    // A good link after the refused ones arrives alone.
    sendRaw(kCallback.toUtf8() + '\n');
    ASSERT_TRUE(veltest::waitUntil([&log] { return !log.events.empty(); }));
    // A second good link, sent once the first has arrived: the refused connections, all made
    // and written before it, have been read by the time it comes through.
    const QString dopo = kCallback + QStringLiteral("&n=2");
    sendRaw(dopo.toUtf8() + '\n');
    ASSERT_TRUE(veltest::waitUntil([&log] { return log.events.size() >= 2; }));
    EXPECT_EQ(log.events, (std::vector<quadro::EncodableValue>{kCallback, dopo}));
}

TEST_F(AppLinksPluginTest, StaleSocketOfACrashedInstanceDoesNotBlock)
{
    // A socket file nobody listens on, as a crash leaves it.
    const QByteArray path = QFile::encodeName(serverName());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(serverName()));

    expectHandOverReachesTheStream();
}

TEST_F(AppLinksPluginTest, LinkCheckAcceptsOnlyOurSchemeWithinTheLimit)
{
    const struct {
        QString link;
        bool accepted;
    } cases[] = {
        {kCallback, true},
        {QStringLiteral("VlStudio://x"), true},
        {QStringLiteral("vlstudio:plain"), true},
        {QStringLiteral("https://example.com/"), false},
        {QStringLiteral("vlstudiox://x"), false},
        {QStringLiteral("vlstudio"), false},
        {QString(), false},
        // "vlstudio://x?" is 13 bytes: exactly the limit, then one byte over.
        {QStringLiteral("vlstudio://x?") + QString(int(kMaxAppLinkBytes) - 13, QLatin1Char('a')), true},
        {QStringLiteral("vlstudio://x?") + QString(int(kMaxAppLinkBytes) - 12, QLatin1Char('a')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.left(40).toStdString());
        EXPECT_EQ(AppLinksPlugin::isAcceptableLink(c.link), c.accepted);
    }
}

TEST_F(AppLinksPluginTest, UnknownMethodIsMissing)
{
    registerWith({});
    EXPECT_TRUE(call(kChannel, QStringLiteral("getInitialAppLink")).missing);
}

} // namespace
} // namespace app_links_plugin_test
} // namespace velplugins::test
