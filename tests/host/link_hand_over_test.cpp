#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace link_hand_over_test {

namespace {

// The keys of a desktop entry's main group.
QMap<QString, QString> desktopEntry(const QString& path)
{
    QFile file(path);
    QMap<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMain = false;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMain = line == QStringLiteral("[Desktop Entry]");
        else if (inMain && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0).trimmed(), line.section(QLatin1Char('='), 1).trimmed());
    }
    return keys;
}

// An Exec value split as a desktop launcher splits it: blanks separate arguments, double quotes
// group them, a backslash inside quotes takes the next character as it is.
QStringList execArguments(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted && c == QLatin1Char('\\') && i + 1 < exec.size()) {
            current += exec.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c.isSpace()) {
            if (any || !current.isEmpty())
                arguments.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        arguments.append(current);
    return arguments;
}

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

TEST_F(LinkHandOver, TheDesktopEntryOpensOurLinksWithTheProgramWhichHandsThemOver)
{
    const QMap<QString, QString> entry = desktopEntry(QStringLiteral(VEL_TEST_DESKTOP_ENTRY));
    ASSERT_FALSE(entry.isEmpty()) << VEL_TEST_DESKTOP_ENTRY;
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_TRUE(entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';')).contains(QStringLiteral("x-scheme-handler/vlstudio")))
        << entry.value(QStringLiteral("MimeType")).toStdString();
    const QStringList exec = execArguments(entry.value(QStringLiteral("Exec")));
    ASSERT_EQ(exec.size(), 2) << entry.value(QStringLiteral("Exec")).toStdString();
    EXPECT_EQ(QFileInfo(exec[0]).canonicalFilePath(), QFileInfo(QStringLiteral(VEL_TEST_HOST_PROGRAM)).canonicalFilePath());
    // The link itself, as one argument.
    EXPECT_EQ(exec[1], QStringLiteral("%u"));

    // Launched the way the desktop launches it for a link, while the program already runs.
    startFirst();
    QProcess second;
    second.setProcessEnvironment(m_env);
    second.start(exec[0], {QStringLiteral("vlstudio://oauth-callback?code=D3SKTOPCODE&state=s2")});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    QByteArray output;
    EXPECT_TRUE(veltest::waitUntil([&] {
        output += m_first.readAll();
        return output.contains("[app_links] received a link: scheme \"vlstudio\", host \"oauth-callback\"");
    }, std::chrono::seconds(10))) << output.toStdString();
    EXPECT_FALSE(output.contains("D3SKTOPCODE"));
}

} // namespace

} // namespace link_hand_over_test
