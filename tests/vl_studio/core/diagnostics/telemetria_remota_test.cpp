#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"

#include "vl_studio/core/diagnostics/diagnostic_entry.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace telemetria_remota_test {

namespace {

using json = nlohmann::ordered_json;
using vl::TelemetriaRemota;
using namespace std::chrono_literals;

class TelemetriaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TelemetriaRemota::reimposta();
        TelemetriaRemota::setOrologio([this] { return m_now; });
    }
    void TearDown() override { TelemetriaRemota::reimposta(); }

    void arma()
    {
        TelemetriaRemota::arma([this](QString path, json body) -> QCoro::Task<> {
            m_paths << path;
            m_batches.push_back(body.at("righe"));
            if (m_fail)
                throw std::runtime_error("offline");
            co_return;
        });
    }
    void queue(int n)
    {
        for (int i = 0; i < n; ++i)
            TelemetriaRemota::accoda(json{{"tipo", "tappa"}, {"n", i}});
    }

    qint64 m_now = 1'700'000'000'000;
    QStringList m_paths;
    std::vector<json> m_batches;
    bool m_fail = false;
};

TEST_F(TelemetriaTest, SixtyFirstRowInAMinuteIsRefusedAndReportedFirst)
{
    queue(61);
    EXPECT_EQ(TelemetriaRemota::inCoda(), 60);
    EXPECT_EQ(TelemetriaRemota::scartate(), 1);
    arma();
    veltest::waitOrThrow(TelemetriaRemota::svuota());
    ASSERT_EQ(m_batches.size(), 1u);
    EXPECT_EQ(m_paths.first(), QStringLiteral("/diagnostica/app"));
    const json& batch = m_batches[0];
    ASSERT_EQ(batch.size(), 26u);
    EXPECT_EQ(batch[0]["tipo"], "telemetria_troncata");
    EXPECT_EQ(batch[0]["scartate"], 1);
    EXPECT_EQ(batch[1]["n"], 0);
    EXPECT_EQ(TelemetriaRemota::scartate(), 0);

    // A minute later rows are accepted again.
    m_now += 60'001;
    queue(1);
    EXPECT_EQ(TelemetriaRemota::scartate(), 0);
}

TEST_F(TelemetriaTest, OnlyTheNewest120WaitBeforeSignIn)
{
    for (int i = 0; i < 130; ++i) {
        TelemetriaRemota::accoda(json{{"n", i}});
        m_now += 1'100; // over two minutes: never 60 in one minute
    }
    EXPECT_EQ(TelemetriaRemota::inCoda(), 120);
    arma();
    // The first batch leaves by itself shortly after the sender is installed.
    ASSERT_TRUE(veltest::waitUntil([&] { return !m_batches.empty(); }));
    const json& batch = m_batches[0];
    ASSERT_EQ(batch.size(), 26u);
    EXPECT_EQ(batch[0]["scartate"], 10);
    EXPECT_EQ(batch[1]["n"], 10);
    EXPECT_EQ(TelemetriaRemota::inCoda(), 95);
}

TEST_F(TelemetriaTest, FailedBatchIsLostNotResent)
{
    queue(30);
    arma();
    m_fail = true;
    veltest::waitOrThrow(TelemetriaRemota::svuota());
    EXPECT_EQ(m_batches.size(), 1u);
    EXPECT_EQ(TelemetriaRemota::inCoda(), 5);
    m_fail = false;
    veltest::waitOrThrow(TelemetriaRemota::svuota());
    ASSERT_EQ(m_batches.size(), 2u);
    EXPECT_EQ(m_batches[1].size(), 5u);
    EXPECT_EQ(m_batches[1][0]["n"], 25);
}

TEST_F(TelemetriaTest, NothingIsSentWhileDisarmed)
{
    arma();
    TelemetriaRemota::disarma();
    queue(30);
    veltest::waitOrThrow(TelemetriaRemota::svuota());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_batches.empty());
    EXPECT_EQ(TelemetriaRemota::inCoda(), 30);
}

TEST_F(TelemetriaTest, ShapesOfLabelsVersionsRoutesAndBands)
{
    struct Label {
        std::optional<QString> in;
        const char* out;
    };
    const Label labels[] = {
        {QStringLiteral(" Api.Timeout "), "api.timeout"},
        {QStringLiteral("con spazio"), "non_conforme"},
        {QString(49, QLatin1Char('a')), "non_conforme"},
        {QString(48, QLatin1Char('a')), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {QStringLiteral("  "), ""},
        {std::nullopt, ""},
    };
    for (const Label& c : labels)
        EXPECT_EQ(vl::etichettaTelemetria(c.in), QString::fromUtf8(c.out));

    EXPECT_EQ(vl::versioneTelemetria(QStringLiteral("4.0.567+934")), QStringLiteral("4.0.567+934"));
    EXPECT_EQ(vl::versioneTelemetria(QStringLiteral("4.0 beta")), QStringLiteral("non_conforme"));
    EXPECT_EQ(vl::versioneTelemetria(QStringLiteral("4.0(x)")), QStringLiteral("non_conforme"));

    struct Route {
        const char* in;
        const char* out;
    };
    const Route routes[] = {
        {"https://api.example.com/dash/chat/12345/messages?x=1", "/dash/chat/:/messages"},
        {"/a/b/c/d/e/f/g", "/a/b/c/d/e"},
        {"", ""},
        {"/", "/"},
        {"/Clients/abc#frag", "/:/abc"},
        {"/dash/clients/cli_abcd_efg/state", "/dash/clients/:/state"},
    };
    for (const Route& c : routes)
        EXPECT_EQ(vl::rottaNormalizzata(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    EXPECT_EQ(vl::fasciaDiTempo(249ms), QStringLiteral("ms_lt250"));
    EXPECT_EQ(vl::fasciaDiTempo(250ms), QStringLiteral("ms_lt500"));
    EXPECT_EQ(vl::fasciaDiTempo(9999ms), QStringLiteral("ms_lt10000"));
    EXPECT_EQ(vl::fasciaDiTempo(10000ms), QStringLiteral("ms_ge10000"));
}

TEST_F(TelemetriaTest, RowsCarryTheirHeaderAndBreadcrumbs)
{
    TelemetriaRemota::ricordaAmbienteTelemetria(QStringLiteral("4.0.567+934"), QStringLiteral("Windows"));
    TelemetriaRemota::tracciaChiamataFallita(QStringLiteral("risposta_scaduta"), QStringLiteral("/dash/clients/123"), 0);
    for (int i = 0; i < 9; ++i)
        TelemetriaRemota::vlStudioTempo(vl::TappaVlStudio::tempoNotifica, std::chrono::milliseconds(100 * i));
    TelemetriaRemota::tracciaErroreNonCatturato(vl::DiagnosticEntry(
        QDateTime::currentDateTimeUtc(), QStringLiteral("Chat"), QStringLiteral("StateError"),
        QStringLiteral("bad state"), QStringLiteral("VL-ABCD-EFGH")));
    arma();
    veltest::waitOrThrow(TelemetriaRemota::svuota());
    ASSERT_EQ(m_batches.size(), 1u);
    const json& rows = m_batches[0];
    ASSERT_EQ(rows.size(), 11u);

    const json& call = rows[0];
    EXPECT_EQ(call["tipo"], "chiamata_fallita");
    EXPECT_EQ(call["app"], "4.0.567+934");
    EXPECT_EQ(call["piattaforma"], "windows");
    EXPECT_EQ(call["rotta"], "/dash/clients/:");
    EXPECT_FALSE(call.contains("stato"));
    EXPECT_EQ(call["codice"], "risposta_scaduta");
    EXPECT_TRUE(call.contains("ts"));

    const json& step = rows[1];
    EXPECT_EQ(step["tappa"], "giro.tempo.notifica");
    EXPECT_EQ(step["esito"], "riuscita");
    EXPECT_EQ(step["codice"], "ms_lt250");

    const json& error = rows[10];
    EXPECT_EQ(error["tipo"], "errore_codice");
    EXPECT_EQ(error["area"], "chat");
    EXPECT_EQ(error["riferimento"], "VL-ABCD-EFGH");
    EXPECT_FALSE(error.contains("traccia"));
    ASSERT_EQ(error["briciole"].size(), 8u) << "only the last eight breadcrumbs travel";
    EXPECT_EQ(error["briciole"][0], "giro.tempo.notifica:riuscita");
    EXPECT_EQ(TelemetriaRemota::briciole().size(), 8);
}

TEST_F(TelemetriaTest, FailedCallWithoutStatusLeavesAQuestionMarkCrumb)
{
    TelemetriaRemota::tracciaChiamataFallita(QStringLiteral("connessione_assente"), QStringLiteral("/x"));
    EXPECT_EQ(TelemetriaRemota::briciole(), QStringList{QStringLiteral("api:?")});
    TelemetriaRemota::tracciaChiamataFallita(QString(), QStringLiteral("/x"), 503);
    EXPECT_EQ(TelemetriaRemota::briciole().last(), QStringLiteral("api:503"));
}

} // namespace

} // namespace telemetria_remota_test
