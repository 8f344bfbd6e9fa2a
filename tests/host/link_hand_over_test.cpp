#include "tests/support/test_support.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace link_hand_over_test {

namespace {

// Two starts of the real program: the second hands its link to the first and exits.
// Both run with their own temporary folder, so the local server is private to the test.
class LinkHandOver : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("TMPDIR"), m_tmp.path());
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_tmp.path());
        // The program keeps its preferences in the user's data folder.
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_tmp.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_tmp.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_tmp.filePath(QStringLiteral("cache")));
    }

    void TearDown() override
    {
        if (m_first.state() != QProcess::NotRunning) {
            m_first.kill();
            m_first.waitForFinished(5000);
        }
    }

    void startFirst()
    {
        m_first.setProcessEnvironment(m_env);
        m_first.setProcessChannelMode(QProcess::MergedChannels);
        m_first.start(QStringLiteral(VEL_TEST_HOST_PROGRAM), {});
        ASSERT_TRUE(m_first.waitForStarted(10000));
        // Listening once its socket appears in the private temporary folder.
        ASSERT_TRUE(veltest::waitUntil(
            [&] { return !QDir(m_tmp.path()).entryList({QStringLiteral("vl_studio-*")}, QDir::System).isEmpty(); },
            std::chrono::seconds(20)))
            << m_first.readAll().toStdString();
    }

    QTemporaryDir m_tmp;
    QProcessEnvironment m_env;
    QProcess m_first;
};

TEST_F(LinkHandOver, SecondStartWithALinkHandsItOverAndExits)
{
    startFirst();
    QProcess second;
    second.setProcessEnvironment(m_env);
    second.start(QStringLiteral(VEL_TEST_HOST_PROGRAM), {QStringLiteral("vlstudio://oauth-callback?code=Q7SECRETCODE&state=s1")});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    QByteArray output;
    EXPECT_TRUE(veltest::waitUntil([&] {
        output += m_first.readAll();
        return output.contains("[app_links] received a link: scheme \"vlstudio\", host \"oauth-callback\"");
    }, std::chrono::seconds(10))) << output.toStdString();
    // The log names where the link goes, never the code it carries.
    EXPECT_FALSE(output.contains("Q7SECRETCODE"));
    EXPECT_EQ(m_first.state(), QProcess::Running);
}

TEST_F(LinkHandOver, SecondStartWithoutALinkOpensItsOwnWindow)
{
    startFirst();
    QProcess second;
    second.setProcessEnvironment(m_env);
    second.start(QStringLiteral(VEL_TEST_HOST_PROGRAM), {QStringLiteral("https://example.com/not-ours")});
    // Not handed over: the program runs on with its own window.
    EXPECT_FALSE(second.waitForFinished(1500));
    second.kill();
    second.waitForFinished(5000);
}

} // namespace

} // namespace link_hand_over_test
