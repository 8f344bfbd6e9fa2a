#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/quadro_view_controller.h"

#include "tests/support/test_support.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

quadro::EngineProject bundleProject()
{
    quadro::EngineProject project;
    project.assetsPath = QStringLiteral(VEL_TEST_ASSETS);
    project.aotLibraryPath = QStringLiteral(VEL_TEST_APP_LIBRARY);
    return project;
}

TEST(AppEntry, TheBundledLibraryShowsItsFirstPageInTheInterFont)
{
    quadro::QuadroViewController controller(800, 600, bundleProject());
    ASSERT_NE(controller.engine(), nullptr) << controller.errorString().toStdString();
    auto* title = controller.view()->findChild<QLabel*>(QStringLiteral("vl_placeholder_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Velarion Studio"));
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Inter")));
    EXPECT_EQ(QFontInfo(title->font()).family(), QStringLiteral("Inter"));
}

TEST(AppEntry, TheBundleCarriesTheFontLicence)
{
    QFile licence(QStringLiteral(VEL_TEST_ASSETS "/fonts/OFL.txt"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    const QByteArray text = licence.readAll();
    EXPECT_TRUE(text.contains("SIL OPEN FONT LICENSE Version 1.1"));
    EXPECT_TRUE(text.contains("Reserved Font Name"));
}

} // namespace
