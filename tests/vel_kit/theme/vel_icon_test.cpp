#include "vel_kit/theme/vel_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vel_icon_test {

namespace {

class VelIconTest : public ::testing::Test {
protected:
    void SetUp() override { vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons")); }
    void TearDown() override { vl::setVelIconFolder({}); }
};

// The count of pixels drawn, and whether every one of them has the tint's hue.
struct Ink {
    int pixels = 0;
    bool allTinted = true;
};

Ink inkOf(const QPixmap& pixmap, QRgb tint)
{
    Ink ink;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128)
                continue;
            ++ink.pixels;
            if (qAbs(qRed(p) - qRed(tint)) > 2 || qAbs(qGreen(p) - qGreen(tint)) > 2 || qAbs(qBlue(p) - qBlue(tint)) > 2)
                ink.allTinted = false;
        }
    }
    return ink;
}

TEST_F(VelIconTest, EveryIconTheCodeNamesIsAFileThatRendersInTheTint)
{
    const QRgb tint = qRgb(0x3B, 0x82, 0xF6);
    const QStringList& names = vl::VelIcone::all();
    ASSERT_FALSE(names.isEmpty());
    // A sheet of them all for a person to review, when asked for.
    QImage sheet(names.size() * 40 + 8, 48, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int column = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFileInfo::exists(vl::velIconFolder() + QLatin1Char('/') + name + QStringLiteral(".svg")));
        const QPixmap pixmap = vl::velIcon(name, QColor(tint), 24);
        ASSERT_FALSE(pixmap.isNull());
        const Ink ink = inkOf(pixmap, tint);
        EXPECT_GT(ink.pixels, 8);
        EXPECT_TRUE(ink.allTinted);
        painter.drawPixmap(8 + 40 * column++, 12, pixmap);
    }
    painter.end();
    if (qEnvironmentVariableIsSet("VEL_GRAB_DIR"))
        sheet.save(QDir(qEnvironmentVariable("VEL_GRAB_DIR")).filePath(QStringLiteral("icons.png")));
}

TEST_F(VelIconTest, EveryFileInTheFolderIsNamedInTheCode)
{
    const QStringList files = QDir(vl::velIconFolder()).entryList({QStringLiteral("*.svg")}, QDir::Files);
    for (const QString& file : files)
        EXPECT_TRUE(vl::VelIcone::all().contains(QFileInfo(file).completeBaseName())) << file.toStdString();
}

TEST_F(VelIconTest, UnknownOrOutsideNamesGiveNothing)
{
    for (const QString& name : {QStringLiteral("no_such_icon"), QStringLiteral("../icons/info"), QString()})
        EXPECT_TRUE(vl::velIcon(name, Qt::black, 24).isNull()) << name.toStdString();
    EXPECT_TRUE(vl::velIcon(vl::VelIcone::info, Qt::black, 0).isNull());
}

TEST_F(VelIconTest, SizeAndColourGiveDistinctPixmaps)
{
    const QPixmap small = vl::velIcon(vl::VelIcone::settings, Qt::red, 16);
    const QPixmap large = vl::velIcon(vl::VelIcone::settings, Qt::red, 32);
    EXPECT_EQ(small.deviceIndependentSize().toSize(), QSize(16, 16));
    EXPECT_EQ(large.deviceIndependentSize().toSize(), QSize(32, 32));
    EXPECT_TRUE(inkOf(vl::velIcon(vl::VelIcone::settings, Qt::green, 16), qRgb(0, 255, 0)).allTinted);
}

} // namespace

} // namespace vel_icon_test
