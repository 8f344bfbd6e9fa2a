#include "platform/system_settings/system_settings.h"

#include "tests/support/task_wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace system_settings_test {

namespace {

using velplat::SettingsAnswer;
using velplat::SystemSettingsValues;

TEST(SystemSettingsParsers, GsettingsOutput)
{
    const std::pair<const char*, std::optional<bool>> bools[] = {
        {"true\n", true}, {"false\n", false}, {"  false  ", false}, {"", std::nullopt},
        {"No such schema “org.gnome.desktop.interface”\n", std::nullopt}, {"True", std::nullopt},
    };
    for (const auto& [output, expected] : bools)
        EXPECT_EQ(velplat::parseGsettingsBool(QString::fromUtf8(output)), expected) << output;

    const std::pair<const char*, std::optional<double>> scales[] = {
        {"1.0\n", 1.0}, {"1.25\n", 1.25}, {"0.8", 0.8}, {"3.0", 3.0}, {"0.0", std::nullopt},
        {"-1.5", std::nullopt}, {"12.0", std::nullopt}, {"", std::nullopt}, {"uint32 2", std::nullopt},
    };
    for (const auto& [output, expected] : scales)
        EXPECT_EQ(velplat::parseGsettingsScale(QString::fromUtf8(output)), expected) << output;

    const SettingsAnswer gnome = velplat::parseGnomeSettings(QStringLiteral("false\n"), QStringLiteral("1.5\n"));
    EXPECT_EQ(gnome.reducedMotion, true);
    EXPECT_EQ(gnome.textScale, 1.5);
    const SettingsAnswer silent = velplat::parseGnomeSettings(QString(), QString());
    EXPECT_FALSE(silent.reducedMotion.has_value());
    EXPECT_FALSE(silent.textScale.has_value());
}

TEST(SystemSettingsParsers, KdeConfig)
{
    struct Case {
        const char* name;
        const char* content;
        std::optional<bool> reduced;
        std::optional<double> scale;
    };
    const Case cases[] = {
        {"animations off", "[General]\nColorScheme=Breeze\n\n[KDE]\nAnimationDurationFactor=0\n", true, std::nullopt},
        {"slower animations", "[KDE]\nAnimationDurationFactor=0.5\n", false, std::nullopt},
        {"immutable flag", "[KDE]\nAnimationDurationFactor[$i]=0\n", true, std::nullopt},
        {"key in another group", "[General]\nAnimationDurationFactor=0\n", std::nullopt, std::nullopt},
        {"font dpi", "[General]\nforceFontDPI=120\n", std::nullopt, 1.25},
        {"font dpi unset", "[General]\nforceFontDPI=0\n", std::nullopt, std::nullopt},
        {"both, with comments and blanks", "# comment\n[KDE]\n AnimationDurationFactor = 0 \n[General]\nforceFontDPI=144\n", true, 1.5},
        {"garbage", "AnimationDurationFactor=0\n[KDE\nforceFontDPI=abc", std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsAnswer answer = velplat::parseKdeConfig(QString::fromUtf8(c.content));
        EXPECT_EQ(answer.reducedMotion, c.reduced);
        EXPECT_EQ(answer.textScale, c.scale);
    }
}

TEST(SystemSettingsParsers, WindowsTextScaleFactor)
{
    const std::pair<QVariant, std::optional<double>> cases[] = {
        {QVariant(100), 1.0}, {QVariant(150), 1.5}, {QVariant(225), 2.25}, {QVariant(QStringLiteral("125")), 1.25},
        {QVariant(99), std::nullopt}, {QVariant(226), std::nullopt}, {QVariant(), std::nullopt},
        {QVariant(QStringLiteral("big")), std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(velplat::parseWindowsTextScaleFactor(value), expected) << value.toString().toStdString();
}

TEST(SystemSettingsParsers, CombiningSources)
{
    struct Case {
        const char* name;
        std::vector<SettingsAnswer> answers;
        SystemSettingsValues expected;
    };
    const Case cases[] = {
        {"nothing answers", {}, {false, 1.0}},
        {"silent sources", {SettingsAnswer{}, SettingsAnswer{}}, {false, 1.0}},
        {"any source reducing wins", {SettingsAnswer{false, std::nullopt}, SettingsAnswer{true, std::nullopt}}, {true, 1.0}},
        {"first scale other than one", {SettingsAnswer{std::nullopt, 1.0}, SettingsAnswer{std::nullopt, 1.25}, SettingsAnswer{std::nullopt, 2.0}}, {false, 1.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(velplat::combineAnswers(c.answers), c.expected);
    }
}

class SystemSettingsReadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString writeFile(const QString& name, const QByteArray& content, bool executable = false)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(SystemSettingsReadTest, AsksGsettingsAndKdeFiles)
{
    // A stand-in for gsettings that answers the two keys like GNOME with animations off.
    const QString program = writeFile(QStringLiteral("gsettings"),
                                      "#!/bin/sh\n"
                                      "case \"$3\" in\n"
                                      "  enable-animations) echo false ;;\n"
                                      "  text-scaling-factor) echo 1.0 ;;\n"
                                      "  *) exit 1 ;;\n"
                                      "esac\n",
                                      true);
    const QString kde = writeFile(QStringLiteral("kcmfonts"), "[General]\nforceFontDPI=120\n");
    velplat::SystemSettings::Sources sources;
    sources.gsettingsProgram = program;
    sources.kdeConfigFiles = {m_dir.filePath(QStringLiteral("missing")), kde};
    const SystemSettingsValues values = veltest::waitOrThrow(velplat::SystemSettings::read(sources));
    EXPECT_TRUE(values.reducedMotion);
    EXPECT_EQ(values.textScale, 1.25);
}

TEST_F(SystemSettingsReadTest, SourcesThatFailOrHangGiveTheDefaults)
{
    struct Case {
        const char* name;
        QByteArray script;
    };
    const Case cases[] = {
        {"schema missing", "#!/bin/sh\necho 'No such schema' >&2\nexit 1\n"},
        {"hangs", "#!/bin/sh\nexec sleep 30\n"},
        {"not a program", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velplat::SystemSettings::Sources sources;
        sources.gsettingsProgram = writeFile(QString::fromLatin1(c.name), c.script, !c.script.isEmpty());
        sources.timeout = std::chrono::milliseconds(150);
        EXPECT_EQ(veltest::waitOrThrow(velplat::SystemSettings::read(sources)), (SystemSettingsValues{false, 1.0}));
    }
    EXPECT_EQ(veltest::waitOrThrow(velplat::SystemSettings::read(velplat::SystemSettings::Sources{})),
              (SystemSettingsValues{false, 1.0}));
}

} // namespace

} // namespace system_settings_test
