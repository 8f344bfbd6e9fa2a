// Importing a palette file: a normal file reads, an oversize file is refused unread, a file
// past the colour cap stops there with an error, an unreadable one tells why.
#include "vel_design_core/src/color/tavolozza.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace veldc::colore {
namespace tavolozza_import_test {
namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray colourLines(std::size_t count)
{
    QByteArray out = "GIMP Palette\nName: Many\n";
    for (std::size_t i = 0; i < count; ++i)
        out += QByteArray::number(int(i % 256)) + " " + QByteArray::number(int(i / 256)) + " 7\n";
    return out;
}

TavolozzaError::Motivo importFailure(const QString& path)
{
    try {
        importaTavolozza(path, QStringLiteral("t1"));
    } catch (const TavolozzaError& e) {
        EXPECT_NE(std::string(e.what()), "");
        return e.motivo();
    }
    ADD_FAILURE() << "import of " << path.toStdString() << " did not fail";
    return TavolozzaError::Motivo::nonLetta;
}

TEST(TavolozzaImport, ReadsAPaletteFileWithTheGivenId)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "skin.gpl", "GIMP Palette\nName: Pelle \xc3\xa0\n 59  34  25\t#3B2219\n\xff\xfe 1 2 3\n");
    const Tavolozza t = importaTavolozza(path, QStringLiteral("t1"));
    EXPECT_EQ(t.id, QStringLiteral("t1"));
    EXPECT_EQ(t.nome, QStringLiteral("Pelle à"));
    EXPECT_EQ(t.colori, (std::vector<QRgb>{0xFF3B2219}));
}

TEST(TavolozzaImport, ExactlyAtTheColourCapIsRead)
{
    QTemporaryDir dir;
    const Tavolozza t = importaTavolozza(writeFile(dir, "cap.gpl", colourLines(kTavolozzaMaxColori)), QStringLiteral("t"));
    EXPECT_EQ(t.colori.size(), kTavolozzaMaxColori);
}

TEST(TavolozzaImport, RefusesWhatItCannotOrShouldNotRead)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        TavolozzaError::Motivo motivo;
    };
    const Case cases[] = {
        {"oversize.gpl", QByteArray(int(kTavolozzaMaxBytes) + 1, ' ') + "#FF0000\n", TavolozzaError::Motivo::troppoGrande},
        {"many.gpl", colourLines(kTavolozzaMaxColori + 1), TavolozzaError::Motivo::troppiColori},
        {"comments.gpl", "GIMP Palette\n# nothing\n", TavolozzaError::Motivo::nonLetta},
    };
    for (const Case& c : cases)
        EXPECT_EQ(importFailure(writeFile(dir, QString::fromUtf8(c.name), c.bytes)), c.motivo) << c.name;
    EXPECT_EQ(importFailure(dir.filePath("missing.gpl")), TavolozzaError::Motivo::nonApribile);
}

TEST(TavolozzaImport, StoreAndTextReadersStopAtTheColourCap)
{
    const auto fromText = tavolozzaDaTesto(QString::fromUtf8(colourLines(kTavolozzaMaxColori + 50)), QStringLiteral("t"));
    ASSERT_TRUE(fromText);
    EXPECT_EQ(fromText->colori.size(), kTavolozzaMaxColori);
    Json stored = Json::parse(R"({"id":"x","nome":"n","colori":[]})");
    for (std::size_t i = 0; i < kTavolozzaMaxColori + 50; ++i)
        stored["colori"].push_back("#123456");
    EXPECT_EQ(Tavolozza::daJson(stored)->colori.size(), kTavolozzaMaxColori);
}

} // namespace
} // namespace tavolozza_import_test
} // namespace veldc::colore
