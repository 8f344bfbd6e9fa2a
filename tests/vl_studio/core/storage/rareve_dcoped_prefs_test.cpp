#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace rareve_dcoped_prefs_test {

using vl::DevicePreferences;
using vl::RareveDcopedPrefs;

namespace {

class RareveDcopedPrefsTest : public testing::Test {
protected:
    void SetUp() override { DevicePreferences::setInstance(m_store.get()); }
    void TearDown() override { DevicePreferences::setInstance(nullptr); }

    // What the session writes at sign-in; nullopt leaves the key out.
    void signIn(std::optional<QString> studio, std::optional<QString> userType, std::optional<QString> artist,
                std::optional<QString> email)
    {
        const std::pair<const char*, std::optional<QString>> values[] = {
            {"vel_studio_id", studio}, {"vel_user_type", userType}, {"vel_artist_id", artist}, {"vel_admin_email", email}};
        for (const auto& [key, value] : values) {
            if (value)
                m_store->setString(QString::fromLatin1(key), *value);
            else
                m_store->remove(QString::fromLatin1(key));
        }
    }

    std::unique_ptr<velplat::Preferences> m_store = velplat::Preferences::inMemory();
};

struct ScopeCase {
    const char* name;
    std::optional<QString> studio;
    std::optional<QString> userType;
    std::optional<QString> artist;
    std::optional<QString> email;
    QString expected;
};

TEST_F(RareveDcopedPrefsTest, ScopeFollowsTheSignedInAccount)
{
    const ScopeCase cases[] = {
        {"no session", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "_local"},
        {"blank studio id", "   ", "admin", std::nullopt, "a@b.it", "_local"},
        {"empty studio id", "", "artist", "a7", std::nullopt, "_local"},
        {"artist", "s1", "artist", "a7", "owner@b.it", "s1__artist__a7"},
        {"artist id trimmed", "s1", "artist", "  a7 ", std::nullopt, "s1__artist__a7"},
        {"artist without id", "s1", "artist", std::nullopt, std::nullopt, "s1__artist__unknown"},
        {"artist with blank id", "s1", "artist", "  ", std::nullopt, "s1__artist__unknown"},
        {"admin e-mail trimmed and lower-cased", "s1", "admin", std::nullopt, "  Mario.Rossi@Studio.IT ",
         "s1__admin__mario.rossi@studio.it"},
        {"admin without e-mail", "s1", "admin", std::nullopt, std::nullopt, "s1__admin__account"},
        {"admin with blank e-mail", "s1", "admin", std::nullopt, "   ", "s1__admin__account"},
        {"missing user type is an admin", "s1", std::nullopt, "a7", "x@y.it", "s1__admin__x@y.it"},
        {"unknown user type is an admin", "s1", "staff", "a7", "x@y.it", "s1__admin__x@y.it"},
        {"studio id trimmed", " s1 ", "artist", "a7", std::nullopt, "s1__artist__a7"},
    };
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.studio, c.userType, c.artist, c.email);
        EXPECT_EQ(RareveDcopedPrefs::scopeId(), c.expected);
        EXPECT_EQ(RareveDcopedPrefs::scopedKey("theme_mode"), c.expected + "_theme_mode");

        // A setter writes under the scoped key only.
        RareveDcopedPrefs::setString("theme_mode", "dark");
        EXPECT_EQ(m_store->getString(c.expected + "_theme_mode"), QString("dark"));
        EXPECT_FALSE(m_store->contains("theme_mode"));
        m_store->clear();
    }
}

TEST_F(RareveDcopedPrefsTest, LoginsDifferingOnlyInCaseShareOneScope)
{
    signIn("s1", "admin", std::nullopt, "Mario@Studio.it");
    RareveDcopedPrefs::setBool("main_nav_collapsed", true);
    signIn("s1", "admin", std::nullopt, "mario@studio.IT");
    EXPECT_EQ(RareveDcopedPrefs::getBool("main_nav_collapsed"), true);
}

TEST_F(RareveDcopedPrefsTest, EachTypeRoundTripsInItsScope)
{
    signIn("s1", "artist", "a7", std::nullopt);
    RareveDcopedPrefs::setString("theme_mode", "dark");
    RareveDcopedPrefs::setBool("section_nav_collapsed", false);
    RareveDcopedPrefs::setInt("guida_avvio_agente_passo", 4'000'000'000LL);
    RareveDcopedPrefs::setDouble("vel_font_scale", 1.25);
    RareveDcopedPrefs::setStringList("recenti", {"a", "b"});

    EXPECT_EQ(RareveDcopedPrefs::getString("theme_mode"), QString("dark"));
    EXPECT_EQ(RareveDcopedPrefs::getBool("section_nav_collapsed"), false);
    EXPECT_EQ(RareveDcopedPrefs::getInt("guida_avvio_agente_passo"), 4'000'000'000LL);
    EXPECT_EQ(RareveDcopedPrefs::getDouble("vel_font_scale"), 1.25);
    EXPECT_EQ(RareveDcopedPrefs::getStringList("recenti"), QStringList({"a", "b"}));
    EXPECT_EQ(RareveDcopedPrefs::getString("missing"), std::nullopt);
    EXPECT_EQ(m_store->getInt("s1__artist__a7_guida_avvio_agente_passo"), 4'000'000'000LL);
}

TEST_F(RareveDcopedPrefsTest, AnotherStudioUsesItsOwnScopeAtOnce)
{
    signIn("s1", "admin", std::nullopt, "owner@s1.it");
    RareveDcopedPrefs::setString("theme_mode", "dark");
    signIn("s2", "admin", std::nullopt, "owner@s1.it");
    EXPECT_EQ(RareveDcopedPrefs::getString("theme_mode"), std::nullopt);
    RareveDcopedPrefs::setString("theme_mode", "light");
    signIn(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(RareveDcopedPrefs::getString("theme_mode"), std::nullopt);
    signIn("s1", "admin", std::nullopt, "owner@s1.it");
    EXPECT_EQ(RareveDcopedPrefs::getString("theme_mode"), QString("dark"));
}

// One legacy value left by an older version, the getter that reads it, and what follows.
struct MigrationCase {
    const char* name;
    std::function<void(velplat::Preferences&)> storeLegacy;
    std::function<QString()> read; // the getter's answer as text, "none" when empty
    QString expectedRead;
    bool legacyRemoved;
};

template<typename T>
QString shown(const std::optional<T>& value)
{
    if (!value)
        return "none";
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else if constexpr (std::is_same_v<T, bool>)
        return *value ? "true" : "false";
    else if constexpr (std::is_same_v<T, QStringList>)
        return value->join('|');
    else
        return QString::number(*value);
}

TEST_F(RareveDcopedPrefsTest, LegacyValuesMoveIntoTheFirstScopeThatReadsThem)
{
    const QString key = "k";
    const MigrationCase cases[] = {
        {"text", [&](auto& s) { s.setString(key, "dark"); },
         [&] { return shown(RareveDcopedPrefs::getString(key)); }, "dark", true},
        {"boolean", [&](auto& s) { s.setBool(key, true); }, [&] { return shown(RareveDcopedPrefs::getBool(key)); },
         "true", true},
        {"boolean holding a text moves as false", [&](auto& s) { s.setString(key, "yes"); },
         [&] { return shown(RareveDcopedPrefs::getBool(key)); }, "false", true},
        {"integer", [&](auto& s) { s.setInt(key, 3); }, [&] { return shown(RareveDcopedPrefs::getInt(key)); }, "3",
         true},
        {"integer holding a text moves as 0", [&](auto& s) { s.setString(key, "three"); },
         [&] { return shown(RareveDcopedPrefs::getInt(key)); }, "0", true},
        {"double", [&](auto& s) { s.setDouble(key, 1.5); }, [&] { return shown(RareveDcopedPrefs::getDouble(key)); },
         "1.5", true},
        {"double holding a text stays", [&](auto& s) { s.setString(key, "1.5"); },
         [&] { return shown(RareveDcopedPrefs::getDouble(key)); }, "none", false},
        {"list", [&](auto& s) { s.setStringList(key, {"a", "b"}); },
         [&] { return shown(RareveDcopedPrefs::getStringList(key)); }, "a|b", true},
        {"text holding a number stays", [&](auto& s) { s.setInt(key, 7); },
         [&] { return shown(RareveDcopedPrefs::getString(key)); }, "none", false},
        {"nothing legacy", [](auto&) {}, [&] { return shown(RareveDcopedPrefs::getBool(key)); }, "none", true},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_store->clear();
        c.storeLegacy(*m_store);
        signIn("s1", "admin", std::nullopt, "first@s1.it");
        EXPECT_EQ(c.read(), c.expectedRead);
        EXPECT_EQ(!m_store->contains(key), c.legacyRemoved);
        // A second account no longer finds a value that moved.
        signIn("s1", "artist", "a2", std::nullopt);
        EXPECT_EQ(c.read(), c.legacyRemoved ? "none" : c.expectedRead);
    }
}

TEST_F(RareveDcopedPrefsTest, ThemeOfAnOlderVersionGoesToTheFirstAccountOnly)
{
    m_store->setString("theme_mode", "dark");
    signIn("s1", "admin", std::nullopt, "owner@s1.it");
    EXPECT_EQ(RareveDcopedPrefs::getString("theme_mode"), QString("dark"));
    EXPECT_EQ(m_store->getString("s1__admin__owner@s1.it_theme_mode"), QString("dark"));
    EXPECT_FALSE(m_store->contains("theme_mode"));

    signIn("s1", "artist", "a7", std::nullopt);
    EXPECT_EQ(RareveDcopedPrefs::getString("theme_mode"), std::nullopt);
}

TEST_F(RareveDcopedPrefsTest, AScopedValueIsNeverReplacedByALegacyOne)
{
    signIn("s1", "admin", std::nullopt, "owner@s1.it");
    // Written before any read: the old value stays where it is and is never moved.
    RareveDcopedPrefs::setString("theme_mode", "light");
    m_store->setString("theme_mode", "dark");
    EXPECT_EQ(RareveDcopedPrefs::getString("theme_mode"), QString("light"));
    EXPECT_EQ(m_store->getString("theme_mode"), QString("dark"));
}

TEST(DevicePreferences, InstalledStoreIsUsedUntilReset)
{
    auto store = velplat::Preferences::inMemory();
    DevicePreferences::setInstance(store.get());
    EXPECT_EQ(&DevicePreferences::instance(), store.get());
    DevicePreferences::instance().setString("vel_studio_id", "s9");
    EXPECT_EQ(RareveDcopedPrefs::scopeId(), "s9__admin__account");

    DevicePreferences::setInstance(nullptr);
    EXPECT_NE(&DevicePreferences::instance(), store.get());
    EXPECT_EQ(&DevicePreferences::instance(), &DevicePreferences::instance());
    EXPECT_FALSE(DevicePreferences::instance().contains("vel_studio_id"));
}

} // namespace

} // namespace rareve_dcoped_prefs_test
