// Figure tiles and the figure grid: the change text, the minus sign, the button only for
// tappable tiles, the count-up that ends on the final text, and the columns per width.

#include "vl_studio/features/overview/widgets/panoramica_numeri.h"

#include "platform/ui/motion.h"
#include "vl_studio/features/overview/widgets/panoramica_dissolvenza.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cmath>

namespace tile_numeri_test {

using namespace vl;

using namespace vl::overview;

namespace {

VelTesto* testoVisibile(const QWidget& tile, const QString& contenuto)
{
    for (VelTesto* testo : tile.findChildren<VelTesto*>()) {
        if (testo->isVisibleTo(&tile) && testo->text() == contenuto)
            return testo;
    }
    return nullptr;
}

} // namespace

TEST(TileNumeri, ChangeTextPointsUpFromZero)
{
    const std::pair<double, QString> cases[] = {
        {0, QStringLiteral("↑ 0%")},  {-0.004, QStringLiteral("↓ 0%")}, {0.12, QStringLiteral("↑ 12%")},
        {-0.03, QStringLiteral("↓ 3%")}, {1.555, QStringLiteral("↑ 156%")},
    };
    for (const auto& [variazione, atteso] : cases) {
        EXPECT_EQ(panoramicaTestoVariazione(variazione), atteso);
        PanoramicaCifra tile({.valore = QStringLiteral("7"), .etichetta = QStringLiteral("Clienti"), .variazione = variazione});
        EXPECT_NE(testoVisibile(tile, atteso), nullptr) << atteso.toStdString();
    }
    PanoramicaCifra senza({.valore = QStringLiteral("7"), .etichetta = QStringLiteral("Clienti")});
    for (VelTesto* testo : senza.findChildren<VelTesto*>())
        EXPECT_FALSE(testo->isVisibleTo(&senza) && testo->text().contains(QLatin1Char('%')));
}

TEST(TileNumeri, MinusSignAndNoteBesideTheFigure)
{
    PanoramicaCifra tile({.valore = QStringLiteral("-12"), .accanto = QStringLiteral("+13%"), .etichetta = QStringLiteral("Saldo")});
    auto* valore = tile.findChild<PanoramicaValoreCifra*>(QStringLiteral("panoramica_numero_valore"));
    ASSERT_NE(valore, nullptr);
    EXPECT_EQ(valore->testo(), QStringLiteral("-12"));
    EXPECT_EQ(valore->testoDisegnato(), QString(QChar(0x2212)) + QStringLiteral("12"));
    auto* accanto = tile.findChild<VelTesto*>(QStringLiteral("panoramica_numero_accanto"));
    ASSERT_NE(accanto, nullptr);
    EXPECT_EQ(accanto->text(), QStringLiteral("+13%"));
    tile.resize(240, tile.heightForWidth(240));
    tile.show();
    EXPECT_GT(accanto->geometry().left(), valore->geometry().right());
    EXPECT_LT(accanto->geometry().bottom(), valore->geometry().bottom());
}

TEST(TileNumeri, OnlyTappableTilesAreButtons)
{
    velplat::Motion::setReducedMotion(true);
    int tocchi = 0;
    PanoramicaCifra tile({.valore = QStringLiteral("3"), .etichetta = QStringLiteral("Chat"), .onTap = [&] { ++tocchi; },
                          .selezionato = true, .chiave = QStringLiteral("cifra_chat")});
    tile.resize(200, tile.heightForWidth(200));
    tile.show();
    auto* tasto = tile.findChild<QAbstractButton*>(QStringLiteral("cifra_chat"));
    ASSERT_NE(tasto, nullptr);
    EXPECT_TRUE(tasto->isChecked());
    EXPECT_DOUBLE_EQ(tile.larghezzaSottolineatura(), 24);
    QTest::mouseClick(tasto, Qt::LeftButton);
    EXPECT_EQ(tocchi, 1);
    EXPECT_TRUE(tasto->isChecked()) << "the selection follows the data, not the click";
    PanoramicaNumero deselezionato = tile.numero();
    deselezionato.selezionato = false;
    tile.setNumero(deselezionato);
    EXPECT_FALSE(tasto->isChecked());
    EXPECT_DOUBLE_EQ(tile.larghezzaSottolineatura(), 0);

    PanoramicaCifra semplice({.valore = QStringLiteral("3"), .etichetta = QStringLiteral("Chat"), .chiave = QStringLiteral("cifra")});
    EXPECT_TRUE(semplice.findChildren<QAbstractButton*>().isEmpty());
    EXPECT_EQ(semplice.objectName(), QStringLiteral("cifra"));
    EXPECT_LT(semplice.heightForWidth(200), tile.heightForWidth(200)) << "no underline row";
    velplat::Motion::setReducedMotion(false);
}

TEST(TileNumeri, CountUpEndsOnTheFinalText)
{
    velplat::Motion::setReducedMotion(false);
    QStringList visti;
    const auto formato = [](double v) { return QStringLiteral("~%1").arg(int(v)); };
    PanoramicaCifra tile({.valore = QStringLiteral("1.200 €"), .etichetta = QStringLiteral("Incassi"), .numero = 1200, .formato = formato});
    auto* valore = tile.valore();
    EXPECT_TRUE(valore->conteggioInCorso());
    EXPECT_TRUE(valore->testo().startsWith(QLatin1Char('~')));
    ASSERT_TRUE(veltest::waitUntil([&] {
        visti << valore->testo();
        return !valore->conteggioInCorso();
    }));
    EXPECT_EQ(valore->testo(), QStringLiteral("1.200 €"));
    EXPECT_TRUE(std::any_of(visti.begin(), visti.end(), [](const QString& t) { return t.startsWith(QLatin1Char('~')) && t != QStringLiteral("~0"); }));

    // A new number counts on from the value shown, not from zero.
    PanoramicaNumero dopo = tile.numero();
    dopo.numero = 1300;
    dopo.valore = QStringLiteral("1.300 €");
    tile.setNumero(dopo);
    EXPECT_EQ(valore->testo(), QStringLiteral("~1200"));
    ASSERT_TRUE(veltest::waitUntil([&] { return !valore->conteggioInCorso(); }));
    EXPECT_EQ(valore->testo(), QStringLiteral("1.300 €"));

    // Without a format the figure shows at once.
    PanoramicaCifra subito({.valore = QStringLiteral("5"), .etichetta = QStringLiteral("x"), .numero = 5});
    EXPECT_FALSE(subito.valore()->conteggioInCorso());
    EXPECT_EQ(subito.valore()->testo(), QStringLiteral("5"));
}

TEST(TileNumeri, TheFinalFigureIsNeverCutAfterCountingUpFromANarrowerText)
{
    velplat::Motion::setReducedMotion(false);
    const auto formato = [](double v) { return QStringLiteral("€%1").arg(int(v)); };
    PanoramicaCifra tile({.valore = QStringLiteral("€1,020"), .etichetta = QStringLiteral("Revenue"), .numero = 1020, .formato = formato});
    tile.resize(240, tile.heightForWidth(240));
    tile.show();
    auto* valore = tile.valore();
    ASSERT_TRUE(veltest::waitUntil([&] { return !valore->conteggioInCorso(); }));
    QCoreApplication::processEvents();
    // The figure's box holds the whole final text, though the count started from "€0".
    ASSERT_EQ(valore->testo(), QStringLiteral("€1,020"));
    EXPECT_GE(valore->width(), valore->sizeHint().width());
}

TEST(TileNumeri, GridColumnsFollowTheWidth)
{
    EXPECT_EQ(PanoramicaNumeri::colonnePer(500, std::nullopt, 3), 2);
    EXPECT_EQ(PanoramicaNumeri::colonnePer(900, std::nullopt, 3), 3);
    EXPECT_EQ(PanoramicaNumeri::colonnePer(900, 6, 4), 4);
    EXPECT_EQ(PanoramicaNumeri::colonnePer(900, 0, 4), 1);
    EXPECT_EQ(PanoramicaNumeri::colonnePer(900, std::nullopt, 0), 0);

    std::vector<PanoramicaNumero> tre;
    for (const char* v : {"1", "2", "3"})
        tre.push_back({.valore = QString::fromLatin1(v), .etichetta = QStringLiteral("Etichetta")});
    PanoramicaNumeri griglia(tre, std::nullopt, QStringLiteral("Ultimi 7 giorni"));
    griglia.resize(500, griglia.heightForWidth(500));
    griglia.show();
    const auto& tessere = griglia.tessere();
    ASSERT_EQ(tessere.size(), 3u);
    // Two columns: (500 - 16) / 2 wide, the third tile on a second row, 16 below.
    EXPECT_EQ(tessere[0]->width(), 242);
    EXPECT_EQ(tessere[1]->x(), 258);
    EXPECT_EQ(tessere[2]->x(), 0);
    EXPECT_EQ(tessere[2]->y(), tessere[0]->geometry().bottom() + 1 + 16);
    EXPECT_GT(tessere[0]->y(), griglia.nota()->geometry().bottom()) << "the caption stands first";

    griglia.resize(900, griglia.heightForWidth(900));
    EXPECT_EQ(tessere[2]->y(), tessere[0]->y());
    EXPECT_EQ(tessere[2]->x(), int(std::lround(2 * ((900 - 32) / 3.0 + 16))));
    EXPECT_EQ(tessere[2]->width(), (900 - 32) / 3);
}

TEST(TileNumeri, CaptionCrossFadesToTheNewText)
{
    velplat::Motion::setReducedMotion(false);
    PanoramicaNumeri griglia({{.valore = QStringLiteral("1"), .etichetta = QStringLiteral("a")}}, std::nullopt, QStringLiteral("Ieri"));
    griglia.setNumeri({{.valore = QStringLiteral("2"), .etichetta = QStringLiteral("a")}}, std::nullopt, QStringLiteral("Oggi"));
    EXPECT_TRUE(griglia.nota()->inDissolvenza());
    EXPECT_EQ(griglia.nota()->text(), QStringLiteral("Oggi"));
    ASSERT_TRUE(veltest::waitUntil([&] { return !griglia.nota()->inDissolvenza(); }));
    EXPECT_EQ(griglia.tessere()[0]->valore()->testo(), QStringLiteral("2"));
}

} // namespace tile_numeri_test
