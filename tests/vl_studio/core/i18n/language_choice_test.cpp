#include "vl_studio/core/i18n/font_scale_notifier.h"
#include "vl_studio/core/i18n/language_choice.h"
#include "vl_studio/core/i18n/locale_notifier.h"
#include "vel_kit/i18n/s.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace language_choice_test {

namespace {

class LanguageChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        // Small language files of our own: each says which language it is.
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("i18n"));
        for (const QString& language : vl::S::supportedLanguages()) {
            QFile file(m_dir.path() + QStringLiteral("/i18n/") + language + QStringLiteral(".json"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("{\"lingua\": \"" + language.toUtf8() + "\"}");
        }
        vl::S::setAssetsFolder(m_dir.path());
    }

    void TearDown() override
    {
        vl::DevicePreferences::setInstance(nullptr);
        vl::setFonteLingueDiSistema({});
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    QTemporaryDir m_dir;
};

TEST_F(LanguageChoiceTest, SavedLanguagePrefersTheDeviceValueWhenSupported)
{
    struct Case {
        const char* name;
        std::optional<QString> device;
        std::optional<QString> scoped;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"device pt over account de", QStringLiteral("pt"), QStringLiteral("de"), QStringLiteral("pt")},
        {"account fr alone", std::nullopt, QStringLiteral("fr"), QStringLiteral("fr")},
        {"unsupported device value skipped", QStringLiteral("ru"), QStringLiteral("es"), QStringLiteral("es")},
        {"nothing usable", QStringLiteral("xx"), QStringLiteral("EN"), std::nullopt},
        {"nothing stored", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prefs->clear();
        if (c.device)
            m_prefs->setString(vl::kPrefLinguaDispositivo, *c.device);
        if (c.scoped)
            vl::RareveDcopedPrefs::setString(vl::kPrefLingua, *c.scoped);
        EXPECT_EQ(veltest::waitOrThrow(vl::leggiLinguaSalvata()), c.expected);
    }
}

TEST_F(LanguageChoiceTest, SavingWritesBothKeys)
{
    veltest::waitOrThrow(vl::salvaLinguaScelta(QStringLiteral("de")));
    EXPECT_EQ(m_prefs->getString(vl::kPrefLinguaDispositivo), QStringLiteral("de"));
    EXPECT_EQ(vl::RareveDcopedPrefs::getString(vl::kPrefLingua), QStringLiteral("de"));
}

TEST(SystemLanguage, FirstSupportedLanguageOfTheSystemListElseEnglish)
{
    struct Case {
        QStringList locales;
        const char* expected;
    };
    const Case cases[] = {
        {{QStringLiteral("zh-Hans-CN"), QStringLiteral("pt-BR")}, "pt"},
        {{QStringLiteral("en_US")}, "en"},
        {{QStringLiteral("ja-JP")}, "en"},
        {{}, "en"},
        {{QStringLiteral("  DE-at "), QStringLiteral("it-IT")}, "de"},
        {{QStringLiteral("fr"), QStringLiteral("es-ES")}, "fr"},
        {{QStringLiteral("itx-IT"), QStringLiteral("es_419")}, "es"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locales.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(vl::linguaDallElencoDiSistema(c.locales), QString::fromLatin1(c.expected));
    }
}

TEST_F(LanguageChoiceTest, StartUpLanguageIsSavedElseFromTheSystem)
{
    vl::setFonteLingueDiSistema([] { return QStringList{QStringLiteral("ja-JP"), QStringLiteral("pt-BR")}; });
    EXPECT_EQ(veltest::waitOrThrow(vl::linguaDiAvvio()), QStringLiteral("pt"));
    vl::RareveDcopedPrefs::setString(vl::kPrefLingua, QStringLiteral("fr"));
    EXPECT_EQ(veltest::waitOrThrow(vl::linguaDiAvvio()), QStringLiteral("fr"));
}

TEST_F(LanguageChoiceTest, SetLocaleLoadsTheTextsThenSaves)
{
    veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));
    velplat::ProviderContainer container;
    EXPECT_EQ(container.read(vl::localeProvider), QStringLiteral("it"));

    veltest::waitOrThrow(container.readNotifier(vl::localeProvider).setLocale(QStringLiteral("ru")));
    EXPECT_EQ(container.read(vl::localeProvider), QStringLiteral("it"));
    EXPECT_FALSE(m_prefs->contains(vl::kPrefLinguaDispositivo));
    EXPECT_EQ(vl::S::current().language(), QStringLiteral("it"));

    veltest::waitOrThrow(container.readNotifier(vl::localeProvider).setLocale(QStringLiteral("es")));
    EXPECT_EQ(container.read(vl::localeProvider), QStringLiteral("es"));
    EXPECT_EQ(vl::S::current().t(QStringLiteral("lingua")), QStringLiteral("es"));
    EXPECT_EQ(m_prefs->getString(vl::kPrefLinguaDispositivo), QStringLiteral("es"));
    EXPECT_EQ(vl::RareveDcopedPrefs::getString(vl::kPrefLingua), QStringLiteral("es"));
}

TEST_F(LanguageChoiceTest, LocaleNotifierAdoptsTheSavedLanguage)
{
    veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    m_prefs->setString(vl::kPrefLinguaDispositivo, QStringLiteral("de"));
    velplat::ProviderContainer container;
    EXPECT_EQ(container.read(vl::localeProvider), QStringLiteral("en"));
    EXPECT_TRUE(veltest::waitUntil([&] { return vl::S::current().language() == QLatin1String("de"); }));
    EXPECT_EQ(container.read(vl::localeProvider), QStringLiteral("de"));
    EXPECT_EQ(vl::S::current().t(QStringLiteral("lingua")), QStringLiteral("de"));
}

TEST_F(LanguageChoiceTest, FontScaleDefaultsToOneAndIsKeptForTheAccount)
{
    {
        velplat::ProviderContainer container;
        EXPECT_EQ(container.read(vl::fontScaleProvider), 1.0);
        // The stored scale is read on a zero-delay turn after the build, delivered here: with
        // nothing stored it stays at one.
        veltest::processPostedEvents();
        EXPECT_EQ(container.read(vl::fontScaleProvider), 1.0);
        veltest::waitOrThrow(container.readNotifier(vl::fontScaleProvider).setScale(1.15));
        EXPECT_EQ(container.read(vl::fontScaleProvider), 1.15);
        EXPECT_EQ(vl::RareveDcopedPrefs::getDouble(vl::kPrefFontScale), 1.15);
    }
    velplat::ProviderContainer later;
    EXPECT_EQ(later.read(vl::fontScaleProvider), 1.0);
    EXPECT_TRUE(veltest::waitUntil([&] { return later.read(vl::fontScaleProvider) == 1.15; }));
}

} // namespace

} // namespace language_choice_test
