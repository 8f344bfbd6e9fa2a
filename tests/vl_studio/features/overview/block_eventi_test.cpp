// The recent events card as a user sees it: the events of the last two hours with their time,
// how many rows, the loading box, and the same note for no events and for a failed load.

#include "vl_studio/features/overview/blocks/overview_recent_events_card.h"

#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "block_test_support.h"
#include "tests/support/zone_guard.h"

#include <stdexcept>

namespace block_eventi_test {

using blocktest::Blocchi;
using Json = nlohmann::ordered_json;
using Eventi = velplat::AsyncValue<Json>;

const QDateTime kAdesso = QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);

std::string quando(int minutiFa)
{
    return kAdesso.addSecs(-60 * minutiFa).toString(Qt::ISODate).toStdString();
}

QStringList testi(const QWidget* card, const char* chiave)
{
    QStringList out;
    for (auto* testo : card->findChildren<vl::VelTesto*>(QString::fromLatin1(chiave)))
        out.append(testo->text());
    return out;
}


TEST(BlockEventi, ShortTimeIsTheStudiosLocalTime)
{
    const veltest::ZoneGuard roma("Europe/Rome"); // UTC+1 in March
    const std::pair<Json, QString> casi[] = {
        {"2025-03-10T09:05:00Z", QStringLiteral("10:05")},
        {"2025-03-10T23:59:30+05:00", QStringLiteral("19:59")},
        {"2025-03-10T07:01:02.123Z", QStringLiteral("08:01")},
        {"2025-03-10T07:01:02", QStringLiteral("07:01")},
        {"ieri", QString()},
        {42, QString()},
    };
    for (const auto& [valore, atteso] : casi)
        EXPECT_EQ(vl::overview::overviewOraBreve(valore), atteso) << valore.dump();
}

TEST_F(Blocchi, BlockEventiListsRecentEventsUpToTheRowLimit)
{
    const veltest::ZoneGuard roma("Europe/Rome");
    Json eventi = Json::array();
    eventi.push_back({{"created_at", quando(5)}, {"message", "Pagamento non riuscito"}});
    eventi.push_back({{"created_at", quando(180)}, {"message", "Troppo vecchio"}});
    eventi.push_back({{"created_at", quando(10)}, {"type", "webhook_error"}});
    for (int i = 0; i < 12; ++i)
        eventi.push_back({{"created_at", quando(20 + i)}, {"message", "Evento " + std::to_string(i)}});

    struct Caso {
        int righeMassime;
        int righe;
    };
    for (const Caso caso : {Caso{5, 5}, Caso{1, 3}, Caso{20, 10}}) {
        vl::overview::OverviewRecentEventsCard card(Eventi::data(eventi), caso.righeMassime, 80, nullptr, kAdesso);
        const QStringList righe = testi(&card, "panoramica_evento_testo");
        ASSERT_EQ(righe.size(), caso.righe) << caso.righeMassime;
        EXPECT_EQ(righe.at(0), QStringLiteral("Pagamento non riuscito"));
        EXPECT_EQ(righe.at(1), QStringLiteral("webhook_error")) << "without a message, the type";
        EXPECT_FALSE(righe.contains(QStringLiteral("Troppo vecchio")));
        EXPECT_EQ(testi(&card, "panoramica_evento_ora").at(0), QStringLiteral("12:55")) << "11:55 UTC on a clock in Rome";
        auto* gruppo = card.findChild<vl::overview::PanoramicaGruppo*>();
        ASSERT_NE(gruppo, nullptr);
        EXPECT_EQ(gruppo->titolo()->text(), t("overview.edit_errors_title"));
    }
}

TEST_F(Blocchi, BlockEventiNoteForNothingRecentAndForFailures)
{
    Json vecchio = Json::array({{{"created_at", quando(180)}, {"message", "Vecchio"}}});
    const Eventi casi[] = {
        Eventi::data(vecchio),
        Eventi::data(Json::array()),
        Eventi::failure(std::make_exception_ptr(std::runtime_error("boom"))),
    };
    for (const Eventi& eventi : casi) {
        vl::overview::OverviewRecentEventsCard card(eventi, 5, 80, nullptr, kAdesso);
        EXPECT_EQ(testi(&card, "panoramica_eventi_vuoto"), QStringList{t("overview.no_errors")});
        EXPECT_TRUE(testi(&card, "panoramica_evento_testo").isEmpty());
    }
}

TEST_F(Blocchi, BlockEventiLoadingBoxHeightIsClamped)
{
    const std::pair<double, int> casi[] = {{10, 48}, {80, 80}, {900, 400}};
    for (const auto& [minima, altezza] : casi) {
        vl::overview::OverviewRecentEventsCard card(blocktest::inAttesa(), 5, minima, nullptr, kAdesso);
        auto* scatola = card.findChild<QWidget*>(QStringLiteral("panoramica_eventi_attesa"));
        ASSERT_NE(scatola, nullptr);
        EXPECT_EQ(scatola->maximumHeight(), altezza);
        EXPECT_TRUE(testi(&card, "panoramica_eventi_vuoto").isEmpty());
    }
}

} // namespace block_eventi_test
