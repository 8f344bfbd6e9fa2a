#include "platform/quadro/quadro_engine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QThread>

namespace font_folder_scanner_test {

using namespace quadro;

namespace {

const QString kInter = QStringLiteral("/usr/share/fonts/opentype/inter/Inter-Regular.otf");

// Inter with its family renamed (same length, inside the name table only), so the test
// font cannot already be known to the system's font database.
bool writeRenamedFont(const QString& to, const QByteArray& family)
{
    QFile in(kInter);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray font = in.readAll();
    const auto be16 = [&](int at) { return (uint8_t(font[at]) << 8) | uint8_t(font[at + 1]); };
    const auto be32 = [&](int at) { return quint32(be16(at)) << 16 | quint32(be16(at + 2)); };
    const int tables = be16(4);
    for (int i = 0; i < tables; ++i) {
        const int record = 12 + 16 * i;
        if (font.mid(record, 4) != "name")
            continue;
        const int offset = int(be32(record + 8));
        const int length = int(be32(record + 12));
        QByteArray name = font.mid(offset, length);
        QByteArray from16;
        QByteArray to16;
        for (int c = 0; c < 5; ++c) {
            from16 += '\0';
            from16 += "Inter"[c];
            to16 += '\0';
            to16 += family[c];
        }
        name.replace(from16, to16).replace("Inter", family);
        font.replace(offset, length, name);
    }
    QFile out(to);
    return out.open(QIODevice::WriteOnly) && out.write(font) == font.size();
}

} // namespace

TEST(ReloadSystemFonts, AddsFontsThatAppearedAfterStartOnce)
{
    if (!QFile::exists(kInter))
        GTEST_SKIP() << "fonts-inter is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Present before the engine started: the system already had its chance to see it.
    ASSERT_TRUE(writeRenamedFont(dir.filePath(QStringLiteral("old.otf")), "Vlold"));
    QThread::msleep(20); // the file's change time must fall before the engine's start

    QuadroEngine engine(EngineProject{}, nullptr);
    engine.setExtraFontFolders({dir.path()});
    EXPECT_EQ(engine.reloadSystemFonts(), 0);

    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Vlnew")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    ASSERT_TRUE(writeRenamedFont(dir.filePath(QStringLiteral("sub/New-Font.OTF")), "Vlnew"));
    EXPECT_EQ(engine.reloadSystemFonts(), 1);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Vlnew")));
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("Vlold")));
    EXPECT_EQ(engine.reloadSystemFonts(), 0);
}

} // namespace font_folder_scanner_test
