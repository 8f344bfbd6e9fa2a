// The kit's blocks: composition bar and legend, to-do group, detail rows, titled group and the
// entry animation.

#include "vl_studio/features/overview/widgets/panoramica_composizione.h"
#include "vl_studio/features/overview/widgets/panoramica_da_fare.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_entrata.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"

#include "platform/ui/motion.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace kit_blocchi_test {

using namespace vl;

using namespace vl::overview;

TEST(KitBlocchi, CompositionSegmentsAndTints)
{
    const double tinte[] = {1.0, 0.78, 0.56, 0.34, 0.18, 0.18};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(panoramicaTinta(i), tinte[i], 1e-9);

    // Two halves: equal segments 2 apart filling the bar.
    const auto meta = PanoramicaComposizione::segmenti({0.5, 0.5}, 1.0, 202);
    ASSERT_EQ(meta.size(), 2u);
    EXPECT_DOUBLE_EQ(meta[0].second - meta[0].first, 100);
    EXPECT_DOUBLE_EQ(meta[1].first, 102);
    EXPECT_DOUBLE_EQ(meta[1].second, 202);
    // A share of 0 still shows as a sliver; shares not adding up to 1 still fill the bar.
    const auto sliver = PanoramicaComposizione::segmenti({0.3, 0.0}, 1.0, 302);
    EXPECT_GT(sliver[1].second - sliver[1].first, 0);
    EXPECT_DOUBLE_EQ(sliver[1].second, 302);
    // Half grown: a filler takes the rest.
    const auto crescita = PanoramicaComposizione::segmenti({1.0}, 0.5, 100);
    EXPECT_DOUBLE_EQ(crescita[0].second, 50);

    velplat::Motion::setReducedMotion(true);
    VelTheme::application()->setData(AppTheme::lightTheme());
    PanoramicaComposizione composizione({{QStringLiteral("Chat"), 0.5}, {QStringLiteral("Immagini"), 0.5}});
    EXPECT_EQ(composizione.testiLegenda(), (QStringList{QStringLiteral("Chat 50%"), QStringLiteral("Immagini 50%")}));
    composizione.resize(202, composizione.heightForWidth(202));
    composizione.show();
    const QImage barra = composizione.barra()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb accento = velAccent(AppTheme::lightTheme());
    EXPECT_EQ(barra.pixel(50, 4), accento | 0xFF000000u);
    EXPECT_NE(barra.pixel(150, 4), barra.pixel(50, 4)) << "the second part is lighter";
    velplat::Motion::setReducedMotion(false);
}

TEST(KitBlocchi, ToDoTotalsOnlyLoadedCounts)
{
    int aperti = 0;
    const auto riga = [&](int numero, bool inAttesa, const char* chiave) {
        return PanoramicaRiga{QStringLiteral("chat"), QStringLiteral("Da leggere"), numero, [&] { ++aperti; }, QString::fromLatin1(chiave), inAttesa};
    };
    PanoramicaDaFare attesa(QStringLiteral("Da fare"), {riga(4, true, "a"), riga(2, true, "b")}, QStringLiteral("Tutto fatto"));
    EXPECT_EQ(attesa.findChild<QWidget*>(QStringLiteral("panoramica_da_fare_totale")), nullptr);
    bool vuotoMostrato = false;
    for (VelTesto* testo : attesa.findChildren<VelTesto*>())
        vuotoMostrato |= testo->text() == QStringLiteral("Tutto fatto");
    EXPECT_TRUE(vuotoMostrato);
    auto* rigaA = attesa.findChild<PanoramicaRigaDaFare*>(QStringLiteral("a"));
    ASSERT_NE(rigaA, nullptr);
    EXPECT_EQ(rigaA->testoConteggio(), QStringLiteral("–"));
    EXPECT_FALSE(rigaA->conteggioInEvidenza());

    PanoramicaDaFare una(QStringLiteral("Da fare"), {riga(3, false, "c"), riga(0, false, "d"), riga(9, true, "e")}, QStringLiteral("Tutto fatto"));
    auto* totale = una.findChild<VelTesto*>(QStringLiteral("panoramica_da_fare_totale"));
    ASSERT_NE(totale, nullptr);
    EXPECT_EQ(totale->text(), QStringLiteral("3"));
    EXPECT_TRUE(una.findChild<PanoramicaRigaDaFare*>(QStringLiteral("c"))->conteggioInEvidenza());
    EXPECT_FALSE(una.findChild<PanoramicaRigaDaFare*>(QStringLiteral("d"))->conteggioInEvidenza());
    una.resize(400, 400);
    una.show();
    QTest::mouseClick(una.findChild<PanoramicaRigaDaFare*>(QStringLiteral("c")), Qt::LeftButton);
    EXPECT_EQ(aperti, 1);
}

TEST(KitBlocchi, DetailRowsBetweenDividers)
{
    PanoramicaDettagli dettagli({{QStringLiteral("Costi"), QStringLiteral("120 €")}, {QStringLiteral("Netto"), QStringLiteral("880 €")}});
    EXPECT_EQ(dettagli.findChildren<PanoramicaDivisore*>().size(), 3);
    PanoramicaDettagli vuoto({});
    EXPECT_EQ(vuoto.findChildren<PanoramicaDivisore*>().size(), 1);
}

TEST(KitBlocchi, GroupShowsActionOnlyWithATitleAndWrapsItWhenNarrow)
{
    auto* totale = new PanoramicaTotale(QStringLiteral("1.234 €"));
    PanoramicaGruppo gruppo(QStringLiteral("Incassi del periodo"), totale, new QWidget);
    gruppo.resize(600, 200);
    gruppo.show();
    QApplication::processEvents();
    EXPECT_EQ(totale->geometry().right(), gruppo.titolo()->parentWidget()->width() - 1) << "pushed to the far end";
    EXPECT_LT(totale->y(), gruppo.titolo()->geometry().bottom()) << "on the title's line";
    gruppo.resize(120, 300);
    QApplication::processEvents();
    EXPECT_GT(totale->y(), gruppo.titolo()->geometry().bottom()) << "wrapped under the title";

    auto* nascosta = new PanoramicaTotale(QStringLiteral("9"));
    PanoramicaGruppo senzaTitolo(std::nullopt, nascosta, new QWidget);
    EXPECT_EQ(senzaTitolo.titolo(), nullptr);
    EXPECT_FALSE(nascosta->isVisibleTo(&senzaTitolo));
}

TEST(KitBlocchi, EntryAnimationDelaysByPositionAndEndsInPlace)
{
    velplat::Motion::setReducedMotion(false);
    PanoramicaEntrata nona(9, new QWidget);
    EXPECT_EQ(nona.ritardo(), std::chrono::milliseconds(360));
    EXPECT_EQ(nona.durata(), std::chrono::milliseconds(680));
    PanoramicaEntrata prima(0, new QWidget);
    EXPECT_EQ(prima.ritardo(), std::chrono::milliseconds(0));
    EXPECT_EQ(prima.durata(), std::chrono::milliseconds(320));

    prima.resize(100, 40);
    EXPECT_EQ(prima.progresso(), 0);
    EXPECT_EQ(prima.child()->y(), 12);
    prima.show();
    ASSERT_TRUE(veltest::waitUntil([&] { return prima.progresso() >= 1.0; }));
    EXPECT_EQ(prima.child()->y(), 0);
    // Showing it again does not replay it.
    prima.hide();
    prima.show();
    EXPECT_EQ(prima.progresso(), 1.0);
}

} // namespace kit_blocchi_test
