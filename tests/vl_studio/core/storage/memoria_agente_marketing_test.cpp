#include "vl_studio/core/storage/memoria_agente_marketing.h"

#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include <gtest/gtest.h>

#include <memory>

namespace memoria_agente_marketing_test {

using vl::DevicePreferences;
using vl::MemoriaAgenteMarketing;
using Json = nlohmann::ordered_json;

namespace {

class MemoriaAgenteMarketingTest : public testing::Test {
protected:
    void SetUp() override
    {
        DevicePreferences::setInstance(m_store.get());
        signInAs("owner@s1.it");
    }
    void TearDown() override { DevicePreferences::setInstance(nullptr); }

    void signInAs(const QString& email)
    {
        m_store->setString("vel_studio_id", "s1");
        m_store->setString("vel_admin_email", email);
    }

    std::unique_ptr<velplat::Preferences> m_store = velplat::Preferences::inMemory();
};

TEST_F(MemoriaAgenteMarketingTest, WritesTrimmedTextPerAccount)
{
    EXPECT_EQ(MemoriaAgenteMarketing::leggi(), "");
    MemoriaAgenteMarketing::scrivi("  Studio in centro, stile fine line.\n ");
    EXPECT_EQ(MemoriaAgenteMarketing::leggi(), "Studio in centro, stile fine line.");
    EXPECT_EQ(m_store->getString("s1__admin__owner@s1.it_marketing_agent_memoria"),
              QString("Studio in centro, stile fine line."));

    signInAs("staff@s1.it");
    EXPECT_EQ(MemoriaAgenteMarketing::leggi(), "");
}

TEST_F(MemoriaAgenteMarketingTest, KeepsTheFirst4000Characters)
{
    const QString lungo = QString(4000, 'a') + QString(1000, 'b');
    MemoriaAgenteMarketing::scrivi(lungo);
    EXPECT_EQ(MemoriaAgenteMarketing::leggi(), QString(4000, 'a'));

    // A character outside the basic plane across the limit is dropped whole, not halved.
    MemoriaAgenteMarketing::scrivi(QString(3999, 'a') + QString::fromUtf8("\xF0\x9F\x8E\xA8") + "tail");
    EXPECT_EQ(MemoriaAgenteMarketing::leggi(), QString(3999, 'a'));
}

TEST_F(MemoriaAgenteMarketingTest, BlankTextAndDimenticaRemoveTheMemory)
{
    const QString scoped = vl::RareveDcopedPrefs::scopedKey(MemoriaAgenteMarketing::kChiave);
    MemoriaAgenteMarketing::scrivi("nota");
    ASSERT_TRUE(m_store->contains(scoped));
    MemoriaAgenteMarketing::scrivi("   \n\t");
    EXPECT_FALSE(m_store->contains(scoped));
    EXPECT_EQ(MemoriaAgenteMarketing::leggi(), "");

    MemoriaAgenteMarketing::scrivi("nota");
    MemoriaAgenteMarketing::dimentica();
    EXPECT_FALSE(m_store->contains(scoped));
}

TEST_F(MemoriaAgenteMarketingTest, BackupCarriesTheTextEvenWhenEmpty)
{
    EXPECT_EQ(MemoriaAgenteMarketing::nelBackup(), Json({{"marketing_agent_memoria", ""}}));
    MemoriaAgenteMarketing::scrivi("Clienti giovani, à la carte");
    EXPECT_EQ(MemoriaAgenteMarketing::nelBackup(), Json({{"marketing_agent_memoria", "Clienti giovani, à la carte"}}));
}

TEST_F(MemoriaAgenteMarketingTest, RestoreFillsOnlyAnEmptyMemory)
{
    struct Case {
        const char* name;
        QString existing; // empty: no memory before the restore
        Json backup;
        QString expected;
    };
    const Case cases[] = {
        {"empty memory takes the backup's", "", Json({{"marketing_agent_memoria", " dal backup "}}), "dal backup"},
        {"existing memory is kept", "attuale", Json({{"marketing_agent_memoria", "dal backup"}}), "attuale"},
        {"blank backup text is ignored", "", Json({{"marketing_agent_memoria", "   "}}), ""},
        {"non-text value is ignored", "", Json({{"marketing_agent_memoria", 42}}), ""},
        {"missing key is ignored", "", Json({{"altro", "x"}}), ""},
        {"not a map is ignored", "", Json::array({"dal backup"}), ""},
        {"long backup text is cut", "", Json({{"marketing_agent_memoria", std::string(4100, 'x')}}),
         QString(4000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoriaAgenteMarketing::scrivi(c.existing);
        MemoriaAgenteMarketing::rimettiDalBackup(c.backup);
        EXPECT_EQ(MemoriaAgenteMarketing::leggi(), c.expected);
    }
}

} // namespace

} // namespace memoria_agente_marketing_test
