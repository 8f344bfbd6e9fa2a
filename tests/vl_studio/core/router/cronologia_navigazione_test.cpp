#include "vl_studio/core/router/cronologia_navigazione.h"

#include <gtest/gtest.h>

#include <optional>

namespace cronologia_navigazione_test {

namespace {

QStringList dopo(const QStringList& visite)
{
    QStringList cronologia;
    for (const QString& location : visite)
        cronologia = vl::cronologiaDopoVisita(cronologia, location);
    return cronologia;
}

struct CasoVisite {
    QStringList visite;
    QStringList attesa;
};

TEST(CronologiaNavigazione, RecordsVisits)
{
    const CasoVisite casi[] = {
        {{"/", "/calendar", "/finance"}, {"/", "/calendar", "/finance"}},
        // Returning to "/" forgets where the user went from it.
        {{"/", "/calendar", "/", "/finance"}, {"/", "/finance"}},
        {{"  /calendar  "}, {"/calendar"}},
        {{"/", "", "   "}, {"/"}},
        {{"/", "/finance", "/finance"}, {"/", "/finance"}},
    };
    for (const CasoVisite& caso : casi)
        EXPECT_EQ(dopo(caso.visite), caso.attesa) << caso.visite.join(QLatin1Char(',')).toStdString();
}

TEST(CronologiaNavigazione, KeepsTheLatestTwentyLocations)
{
    QStringList visite;
    for (int i = 1; i <= 21; ++i)
        visite.append(QStringLiteral("/p%1").arg(i));
    const QStringList cronologia = dopo(visite);
    ASSERT_EQ(cronologia.size(), vl::CronologiaNavigazione::kMassimo);
    EXPECT_EQ(cronologia.first(), QStringLiteral("/p2"));
    EXPECT_EQ(cronologia.last(), QStringLiteral("/p21"));
}

TEST(CronologiaNavigazione, BackDestination)
{
    struct Caso {
        QStringList cronologia;
        QString corrente;
        std::optional<QString> attesa;
    };
    const Caso casi[] = {
        {{"/", "/calendar", "/finance"}, "/finance", QStringLiteral("/calendar")},
        {{"/"}, "/", std::nullopt},
        {{}, "/", std::nullopt},
        {{"/calendar"}, "/calendar", QStringLiteral("/")},
        // The second-to-last is where the user already is: go to the overview instead.
        {{"/finance", "/calendar"}, "/finance", QStringLiteral("/")},
        {{"/", "/calendar"}, "/", std::nullopt},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(vl::destinazioneRitorno(caso.cronologia, caso.corrente), caso.attesa)
            << caso.cronologia.join(QLatin1Char(',')).toStdString() << " @ " << caso.corrente.toStdString();
}

// Going back goes to a location, which the shell records again: walking back along the
// provider's history as the shell does.
TEST(CronologiaNavigazione, BackStepsThroughTheProvider)
{
    velplat::ProviderContainer container;
    auto& cronologia = container.readNotifier(vl::cronologiaNavigazioneProvider);
    EXPECT_TRUE(container.read(vl::cronologiaNavigazioneProvider).isEmpty());

    auto indietro = [&](const QString& corrente) -> std::optional<QString> {
        auto meta = vl::destinazioneRitorno(container.read(vl::cronologiaNavigazioneProvider), corrente);
        if (meta)
            cronologia.visita(*meta);
        return meta;
    };

    for (const char* location : {"/", "/calendar", "/finance"})
        cronologia.visita(QString::fromUtf8(location));
    EXPECT_EQ(indietro(QStringLiteral("/finance")), QStringLiteral("/calendar"));
    EXPECT_EQ(indietro(QStringLiteral("/calendar")), QStringLiteral("/"));
    EXPECT_EQ(container.read(vl::cronologiaNavigazioneProvider), QStringList{QStringLiteral("/")});
    EXPECT_EQ(indietro(QStringLiteral("/")), std::nullopt);

    // Reached directly: back alternates between the section and the overview.
    velplat::ProviderContainer diretto;
    auto& altra = diretto.readNotifier(vl::cronologiaNavigazioneProvider);
    altra.visita(QStringLiteral("/calendar"));
    auto primo = vl::destinazioneRitorno(diretto.read(vl::cronologiaNavigazioneProvider), QStringLiteral("/calendar"));
    ASSERT_EQ(primo, QStringLiteral("/"));
    altra.visita(*primo);
    EXPECT_EQ(diretto.read(vl::cronologiaNavigazioneProvider),
              (QStringList{QStringLiteral("/calendar"), QStringLiteral("/")}));
    EXPECT_EQ(vl::destinazioneRitorno(diretto.read(vl::cronologiaNavigazioneProvider), QStringLiteral("/")),
              QStringLiteral("/calendar"));
}

} // namespace

} // namespace cronologia_navigazione_test
