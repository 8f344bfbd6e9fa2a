#include "vl_studio/features/conversations/conversations_empty_detail.h"
#include "vl_studio/features/conversations/segno_dal_sito.h"

#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_icon.h"
#include "tests/support/task_wait.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace conversations_empty_detail_test {

namespace {

using namespace vl::conversations;

class VisteConversazioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    }
    void TearDown() override
    {
        // The other tests read keys: the empty table becomes current again.
        vl::S::setAssetsFolder(QStringLiteral("/nonexistent-texts"));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        vl::S::setAssetsFolder(m_previous);
    }

    QString m_previous;
};

TEST_F(VisteConversazioni, TheEmptyDetailAsksToPickAConversationWithNoActions)
{
    ConversationsEmptyDetail pane;
    pane.resize(900, 700);
    const auto* stato = pane.findChild<vl::VelStatoVuoto*>();
    ASSERT_NE(stato, nullptr);
    EXPECT_EQ(stato->dati().icona, vl::VelIcone::forum);
    EXPECT_EQ(stato->dati().titolo, QStringLiteral("Select a conversation"));
    ASSERT_TRUE(stato->dati().testo.has_value());
    EXPECT_FALSE(stato->dati().testo->isEmpty());
    EXPECT_FALSE(stato->dati().testo->startsWith(QStringLiteral("conversations.")));
    EXPECT_TRUE(pane.findChildren<QAbstractButton*>().isEmpty());
    EXPECT_LE(stato->maximumWidth(), ConversationsEmptyDetail::kLarghezzaMassima);
}

TEST_F(VisteConversazioni, TheWebsiteMarkIsFoundByItsKeyAndSaysWhereTheClientCameFrom)
{
    QWidget host;
    auto* segno = new SegnoDalSito(&host);
    EXPECT_EQ(host.findChild<SegnoDalSito*>(QStringLiteral("segno_dal_sito")), segno);
    const auto* testo = segno->findChild<vl::VelTesto*>();
    ASSERT_NE(testo, nullptr);
    EXPECT_EQ(testo->text(), QStringLiteral("From the website"));
}

} // namespace

} // namespace conversations_empty_detail_test
