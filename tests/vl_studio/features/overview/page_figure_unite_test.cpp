// The rows of the period and the figures with the affiliated bookings and conversations added.

#include "vl_studio/features/overview/page/overview_figure_unite.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <stdexcept>

namespace page_figure_unite_test {

using Json = nlohmann::ordered_json;

constexpr qint64 kGiornoMs = 24LL * 60 * 60 * 1000;
const qint64 kAdesso = QDateTime(QDate(2026, 3, 31), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();

QString isoGiorniFa(int giorni)
{
    return QDateTime::fromMSecsSinceEpoch(kAdesso - giorni * kGiornoMs, Qt::UTC).toString(Qt::ISODate);
}

TEST(PageFigureUnite, SoloPeriodoKeepsTheLastRows)
{
    const Json righe = {1, 2, 3, 4, 5};
    EXPECT_EQ(vl::overview::overviewSoloPeriodo(righe, 2), Json({4, 5}));
    EXPECT_EQ(vl::overview::overviewSoloPeriodo(righe, 5), righe);
    EXPECT_EQ(vl::overview::overviewSoloPeriodo(righe, 7), righe) << "a shorter list stays whole";
    EXPECT_EQ(vl::overview::overviewSoloPeriodo(Json::object(), 2), Json::object());

    const auto caricando = vl::overview::OverviewRigheToken::loading(righe);
    EXPECT_TRUE(vl::overview::overviewSoloPeriodo(caricando, 3).isLoading());
    EXPECT_EQ(*vl::overview::overviewSoloPeriodo(caricando, 3).valueOrNull(), Json({3, 4, 5}));
    const auto fallita = vl::overview::OverviewRigheToken::failure(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_TRUE(vl::overview::overviewSoloPeriodo(fallita, 3).hasError()) << "a failure stays a failure";
    EXPECT_EQ(vl::overview::overviewSoloPeriodo(vl::overview::OverviewRigheToken::data(righe), 1).value(), Json({5}));
}

TEST(PageFigureUnite, AffiliatedCountsRaiseTheFigures)
{
    struct Caso {
        const char* nome;
        bool attivo;
        Json figure;
        Json prenotazioni;
        Json conversazioni;
        Json attese;
    };
    const Caso casi[] = {
        {"two bookings in the period, one before", true, {{"bookings_count", 3}},
         Json::array({{{"date", isoGiorniFa(1).toStdString()}}, {{"start", (kAdesso - 2 * kGiornoMs)}},
                      {{"starts_at", isoGiorniFa(20).toStdString()}}}),
         Json::array(), {{"bookings_count", 5}}},
        {"an unreadable date counts", true, {{"booked_clients", 1}},
         Json::array({{{"date", "someday"}}, {{"other", 1}}}), Json::array(),
         {{"booked_clients", 1}, {"bookings_count", 3}}},
        {"nothing in the period leaves the figures alone", true, {{"total_clients", 2}},
         Json::array({{{"created_at", isoGiorniFa(30).toStdString()}}}), Json::array(), {{"total_clients", 2}}},
        {"a conversation without a numeric last_ts is active", true, {{"total_clients", 2}}, Json::array(),
         Json::array({{{"last_ts", "yesterday"}}, {{"id", 1}}, {{"last_ts", kAdesso - 30 * kGiornoMs}}}),
         {{"total_clients", 2}, {"conversations_count", 4}}},
        {"recent conversations add to conversations_count", true, {{"conversations_count", 10}}, Json::array(),
         Json::array({{{"last_ts", kAdesso - kGiornoMs}}}), {{"conversations_count", 11}}},
        {"the portal off keeps the plain figures", false, {{"bookings_count", 3}},
         Json::array({{{"date", isoGiorniFa(1).toStdString()}}}), Json::array({{{"id", 1}}}),
         {{"bookings_count", 3}}},
    };
    for (const Caso& c : casi) {
        vl::overview::OverviewAffiliazioniInput input{c.attivo, c.prenotazioni, c.conversazioni};
        const auto unite = vl::overview::overviewFigureUnite(c.figure, input, 7, kAdesso);
        ASSERT_TRUE(unite.has_value()) << c.nome;
        EXPECT_EQ(*unite, c.attese) << c.nome;
    }
    const vl::overview::OverviewAffiliazioniInput conVoci{true, Json::array({{{"id", 1}}}), Json::array({{{"id", 1}}})};
    EXPECT_FALSE(vl::overview::overviewFigureUnite(std::nullopt, conVoci, 7, kAdesso).has_value())
        << "no figures shown, nothing to merge into";
}

} // namespace page_figure_unite_test
