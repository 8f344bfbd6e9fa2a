#include "overview_test_support.h"

#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/server_di_prova.h"
#include "vl_studio/features/overview/providers/overview_kpi_values.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace overview_demo_test {

namespace {

using namespace overviewtest;

QString testoAsset(const char* lingua)
{
    QFile file(QStringLiteral(VEL_SOURCE_ASSETS "/../") + vl::risposteProvaAsset(QString::fromUtf8(lingua)));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing " << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

class OverviewDemo : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        vl::ModalitaProva::spegni();
        QCoreApplication::processEvents();
        vl::ModalitaProva::accendi();
        auto server = std::make_shared<vl::ServerDiProva>();
        server->setRisposte(std::make_shared<vl::RisposteProva>(vl::RisposteProva::daJson(testoAsset(GetParam()))));
        m_banco.client->insertFirst(server);
    }
    void TearDown() override { vl::ModalitaProva::spegni(); }

    template<class T>
    T leggi(const velplat::FutureProvider<T>& provider)
    {
        return veltest::waitOrThrow(m_banco.container->readFuture(provider));
    }

    Banco m_banco;
};

// Every period the chips offer shows figures, rows, revenue and a series in the demo.
TEST_P(OverviewDemo, EveryChartPeriodHasCannedFigures)
{
    for (const int chartDays : {7, 30, 90, 365}) {
        SCOPED_TRACE(chartDays);
        const int days = vl::overview::giorniConPrima(chartDays);
        const vl::overview::OverviewKpiValues kpi =
            vl::overview::OverviewKpiValues::fromStats(leggi(vl::overview::overviewStatsProvider(vl::overview::overviewPeriodName(chartDays))));
        EXPECT_GT(kpi.conversations, 0);
        EXPECT_GT(kpi.bookings, 0);
        EXPECT_FALSE(leggi(vl::overview::overviewTokenStatsProvider(days)).empty());
        const std::optional<Json> revenue = leggi(vl::overview::overviewIncassiProvider(days));
        ASSERT_TRUE(revenue.has_value());
        EXPECT_FALSE(revenue->empty());

        std::optional<velplat::AsyncValue<vl::overview::PanoramicaSerie>> serie;
        auto sub = m_banco.container->listen(
            vl::overview::panoramicaSerieProvider(chartDays), [&](const auto*, const auto& value) { serie = value; }, true);
        ASSERT_TRUE(veltest::waitUntil([&] { return serie->hasValue() && !serie->isLoading(); }));
        EXPECT_EQ(serie->value().giorni.size(), chartDays);
        EXPECT_GT(serie->value().totale(vl::overview::PanoramicaMisura::messaggi), 0);
        EXPECT_GT(serie->value().totale(vl::overview::PanoramicaMisura::costoAi), 0);
    }
    EXPECT_FALSE(vl::overview::panoramicaSenzaNiente(vl::overview::OverviewKpiValues::fromStats(leggi(vl::overview::overviewStatsProvider(QStringLiteral("all"))))));
    EXPECT_FALSE(leggi(vl::overview::overviewRecentEventsProvider).empty());
    const QStringList senzaRisposta = vl::ModalitaProva::rotteSenzaRisposta();
    EXPECT_TRUE(senzaRisposta.isEmpty()) << "without their own canned answer: " << senzaRisposta.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, OverviewDemo, ::testing::Values("it", "en", "es", "de", "fr", "pt"));

} // namespace

} // namespace overview_demo_test
