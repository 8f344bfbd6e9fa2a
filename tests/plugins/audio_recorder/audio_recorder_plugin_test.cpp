// Runs without audio devices: the argument checks, the missing-device error and the idle
// state; recording itself needs a microphone.
#include "plugins/audio_recorder/audio_recorder_plugin.h"

#include "tests/plugins/plugin_test_harness.h"

#include <QDir>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>

namespace velplugins::test {
namespace audio_recorder_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/audio_recorder");

class AudioRecorderPluginTest : public PluginTest {
protected:
    AudioRecorderPluginTest() { registerAudioRecorderPlugin(&m_registrar); }

    quadro::EncodableValue startArgs(const QString& path, const char* encoder = "aacLc")
    {
        return args({{"path", path}, {"encoder", encoder}, {"bitRate", 128000}, {"sampleRate", 44100}, {"numChannels", 1}});
    }

    QTemporaryDir m_dir;
};

TEST_F(AudioRecorderPluginTest, PermissionFollowsTheMicrophones)
{
    const CallOutcome outcome = call(kChannel, QStringLiteral("hasPermission"));
    ASSERT_TRUE(outcome.value) << outcome.describe();
    EXPECT_EQ(*outcome.value, quadro::EncodableValue(!QMediaDevices::audioInputs().isEmpty()));
}

TEST_F(AudioRecorderPluginTest, MalformedStartArgumentsAreRefused)
{
    const QString inDir = m_dir.filePath(QStringLiteral("note.m4a"));
    const struct {
        const char* label;
        quadro::EncodableValue arguments;
    } cases[] = {
        {"no arguments", {}},
        {"relative path", startArgs(QStringLiteral("note.m4a"))},
        {"missing folder", startArgs(m_dir.filePath(QStringLiteral("missing/note.m4a")))},
        {"path not a string", args({{"path", 5}})},
        {"unknown encoder", startArgs(inDir, "mp3")},
        {"negative bit rate", args({{"path", inDir}, {"bitRate", -1}})},
        {"zero sample rate", args({{"path", inDir}, {"sampleRate", 0}})},
        {"too many channels", args({{"path", inDir}, {"numChannels", 9}})},
        {"channels as text", args({{"path", inDir}, {"numChannels", "2"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CallOutcome outcome = call(kChannel, QStringLiteral("start"), c.arguments);
        ASSERT_TRUE(outcome.error) << outcome.describe();
        EXPECT_EQ(outcome.error->code(), QStringLiteral("bad_args"));
        EXPECT_FALSE(outcome.error->message().isEmpty());
    }
}

TEST_F(AudioRecorderPluginTest, StartWithoutMicrophoneSaysSo)
{
    if (!QMediaDevices::audioInputs().isEmpty())
        GTEST_SKIP() << "this machine has a microphone";
    for (const char* encoder : {"aacLc", "opus", "wav"}) {
        SCOPED_TRACE(encoder);
        const CallOutcome outcome = call(kChannel, QStringLiteral("start"), startArgs(m_dir.filePath(QStringLiteral("note")), encoder));
        ASSERT_TRUE(outcome.error) << outcome.describe();
        EXPECT_EQ(outcome.error->code(), QStringLiteral("no_input_device"));
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(AudioRecorderPluginTest, IdleRecorderReportsNothingRecorded)
{
    const struct {
        const char* method;
        quadro::EncodableValue expected;
    } cases[] = {
        {"isRecording", false},
        {"isPaused", false},
        {"getAmplitude", quadro::EncodableMap{{"current", -160.0}, {"max", -160.0}}},
        {"pause", {}},
        {"resume", {}},
        {"stop", {}},
        {"cancel", {}},
        {"dispose", {}},
        {"isRecording", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const CallOutcome outcome = call(kChannel, QString::fromLatin1(c.method));
        ASSERT_TRUE(outcome.value) << outcome.describe();
        EXPECT_EQ(*outcome.value, c.expected);
    }
}

TEST_F(AudioRecorderPluginTest, StateStreamAcceptsListenersAndStaysQuietWhenIdle)
{
    EventLog log;
    const auto subscription = listen(QStringLiteral("vl_studio/audio_recorder/state"), log);
    EXPECT_TRUE(subscription->isActive());
    call(kChannel, QStringLiteral("stop"));
    EXPECT_TRUE(log.errorCodes.empty());
    EXPECT_TRUE(log.events.empty());
}

TEST_F(AudioRecorderPluginTest, UnknownMethodIsMissing)
{
    EXPECT_TRUE(call(kChannel, QStringLiteral("listInputDevices")).missing);
}

} // namespace
} // namespace audio_recorder_plugin_test
} // namespace velplugins::test
