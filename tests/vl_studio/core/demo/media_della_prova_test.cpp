// Demo pictures come from the assets while the demo is on; every other address is left to the
// network, and the sample drawings fill an empty demo drafts list once.
#include "vl_studio/core/demo/disegni_della_prova.h"
#include "vl_studio/core/demo/media_della_prova.h"

#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/eventi_giro.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include "tests/support/task_wait.h"

#include <QImage>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace media_della_prova_test {

namespace {

using vl::ModalitaProva;

class MediaDellaProvaTest : public testing::Test {
protected:
    void SetUp() override { vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS)); }
    void TearDown() override
    {
        ModalitaProva::spegni();
        vl::S::setAssetsFolder({});
    }
};

TEST_F(MediaDellaProvaTest, OnlyPlainWebpNamesOnTheDemoBaseAreDemoPictures)
{
    struct Caso {
        QString indirizzo;
        std::optional<QString> asset;
    };
    const Caso casi[] = {
        {vl::kBaseMediaProva + QStringLiteral("finale-ettore.webp"), QStringLiteral("assets/prova/media/finale-ettore.webp")},
        {vl::kBaseMediaProva + QStringLiteral("disegno-2.webp"), QStringLiteral("assets/prova/media/disegno-2.webp")},
        {vl::kBaseMediaProva + QStringLiteral("Finale.webp"), std::nullopt},
        {vl::kBaseMediaProva + QStringLiteral("../i18n/en.webp"), std::nullopt},
        {vl::kBaseMediaProva + QStringLiteral("a/b.webp"), std::nullopt},
        {vl::kBaseMediaProva + QStringLiteral("finale.png"), std::nullopt},
        {QStringLiteral("https://cdn.example.com/media/finale-ettore.webp"), std::nullopt},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(vl::assetDellaProva(caso.indirizzo), caso.asset) << caso.indirizzo.toStdString();
}

TEST_F(MediaDellaProvaTest, BytesComeFromTheAssetOnlyWhileTheDemoIsOn)
{
    const QString indirizzo = vl::kBaseMediaProva + QStringLiteral("finale-ettore.webp");
    EXPECT_FALSE(veltest::waitOrThrow(vl::byteDellaProva(indirizzo)).has_value()) << "demo off: the network";

    ModalitaProva::accendi();
    const std::optional<QByteArray> byte = veltest::waitOrThrow(vl::byteDellaProva(indirizzo));
    ASSERT_TRUE(byte.has_value());
    EXPECT_FALSE(QImage::fromData(*byte).isNull()) << "the asset is a readable picture";
    EXPECT_FALSE(veltest::waitOrThrow(vl::byteDellaProva(QStringLiteral("https://cdn.example.com/x.webp"))).has_value());

    EXPECT_THROW(veltest::waitOrThrow(vl::byteDellaProva(vl::kBaseMediaProva + QStringLiteral("non-esiste.webp"))),
                 std::exception);
}

TEST_F(MediaDellaProvaTest, ScreensGetTheAssetScaledOrTheNetworkAddress)
{
    const QString indirizzo = vl::kBaseMediaProva + QStringLiteral("disegno-1.webp");
    EXPECT_EQ(vl::immagineDiRete(indirizzo).rete, QUrl(indirizzo)) << "demo off";

    ModalitaProva::accendi();
    const vl::FonteImmagine fonte = vl::immagineDiRete(indirizzo, 120);
    ASSERT_TRUE(fonte.asset.has_value());
    EXPECT_EQ(fonte.immagineDellAsset().width(), 120);
    EXPECT_TRUE(vl::immagineDiRete(QStringLiteral("https://cdn.example.com/a.webp")).immagineDellAsset().isNull());
}

TEST_F(MediaDellaProvaTest, TheSampleProjectHoldsThePictureBytesAsGiven)
{
    const QByteArray immagine("RIFF\x01\x02WEBP", 10);
    const auto progetto = nlohmann::ordered_json::parse(vl::progettoDiEsempio(immagine).toStdString());
    EXPECT_EQ(progetto["v"], 3);
    EXPECT_EQ(progetto["docWidthMm"].get<double>(), 210.0);
    const auto& foglio = progetto["sheets"].at(0);
    EXPECT_EQ(foglio["logicalPaintSize"], nlohmann::ordered_json::array({630.0, 891.0}));
    const auto& figura = foglio["layers"].at(0)["images"].at(0);
    EXPECT_EQ(figura["y"].get<double>(), 165.5);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(figura["pngBase64"].get<std::string>())), immagine);
    QStringList chiavi;
    for (const auto& [chiave, valore] : progetto.items())
        chiavi << QString::fromStdString(chiave);
    EXPECT_EQ(chiavi, QStringList({"v", "docWidthMm", "docHeightMm", "activeSheetIndex", "sheets"}));
}

struct BozzeFinte {
    QString ns = vl::namespaceDellaProva();
    int gia = 0;
    QStringList salvate;
    QStringList titoli;

    vl::BozzeDellaProva bozze()
    {
        vl::BozzeDellaProva b;
        b.namespaceCorrente = [this]() -> QCoro::Task<QString> { co_return ns; };
        b.quante = [this]() -> QCoro::Task<int> { co_return gia; };
        b.salva = [this](QString id, QString progetto, QByteArray miniatura, QString titolo) -> QCoro::Task<void> {
            EXPECT_FALSE(miniatura.isEmpty());
            EXPECT_TRUE(progetto.contains(QStringLiteral("\"pngBase64\"")));
            salvate << id;
            titoli << titolo;
            co_return;
        };
        return b;
    }
};

TEST_F(MediaDellaProvaTest, AnEmptyDemoDraftsListGetsThreeDrawingsTheFirstStoredLast)
{
    BozzeFinte finte;
    const auto testo = [](QString chiave) { return QStringLiteral("<") + chiave + QStringLiteral(">"); };
    veltest::waitOrThrow(vl::mettiDisegniDiEsempio(finte.bozze(), testo));
    EXPECT_TRUE(finte.salvate.isEmpty()) << "demo off";

    ModalitaProva::accendi();
    veltest::waitOrThrow(vl::mettiDisegniDiEsempio(finte.bozze(), testo));
    EXPECT_EQ(finte.salvate, QStringList({"prova-disegno-3", "prova-disegno-2", "prova-disegno-1"}));
    EXPECT_EQ(finte.titoli.last(), QStringLiteral("<prova_studio.disegno_1>"));

    BozzeFinte piena;
    piena.gia = 1;
    veltest::waitOrThrow(vl::mettiDisegniDiEsempio(piena.bozze(), testo));
    EXPECT_TRUE(piena.salvate.isEmpty()) << "drafts already there";

    BozzeFinte altra;
    altra.ns = QStringLiteral("usr.altro");
    veltest::waitOrThrow(vl::mettiDisegniDiEsempio(altra.bozze(), testo));
    EXPECT_TRUE(altra.salvate.isEmpty()) << "another account's storage";
}

} // namespace

} // namespace media_della_prova_test
