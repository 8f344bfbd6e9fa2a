#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/quadro_view_controller.h"

#include "tests/support/test_support.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The application opens its preferences in the user's data folder: keep them in a temporary one.
const veltest::IsolatedHome g_home;

quadro::EngineProject bundleProject()
{
    quadro::EngineProject project;
    project.assetsPath = QStringLiteral(VEL_TEST_ASSETS);
    project.aotLibraryPath = QStringLiteral(VEL_TEST_APP_LIBRARY);
    return project;
}

TEST(AppEntry, TheBundledLibraryStartsItsInterfaceInTheInterFont)
{
    quadro::QuadroViewController controller(1000, 700, bundleProject());
    ASSERT_NE(controller.engine(), nullptr) << controller.errorString().toStdString();
    QObject* root = nullptr;
    ASSERT_TRUE(veltest::waitUntil([&] {
        root = controller.view()->findChild<QObject*>(QStringLiteral("vl_studio_app"));
        return root && root->property("pronto").toBool();
    }));
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Inter")));
    EXPECT_EQ(QFontInfo(static_cast<QWidget*>(root)->font()).family(), QStringLiteral("Inter"));
    // The preferences live in the user's data folder, never beside the program.
    EXPECT_TRUE(QFile::exists(g_home.path() + QStringLiteral("/xdg_data_home")));
}

TEST(AppEntry, ALocationAskedOfTheRootIsShown)
{
    quadro::QuadroViewController controller(1000, 700, bundleProject());
    ASSERT_NE(controller.engine(), nullptr);
    QObject* root = nullptr;
    ASSERT_TRUE(veltest::waitUntil([&] {
        root = controller.view()->findChild<QObject*>(QStringLiteral("vl_studio_app"));
        return root && root->property("pronto").toBool();
    }));
    bool went = false;
    QMetaObject::invokeMethod(root, "vai", Q_RETURN_ARG(bool, went), Q_ARG(QString, QStringLiteral("/calendar")));
    EXPECT_TRUE(went);
    EXPECT_TRUE(veltest::waitUntil([&] {
        return controller.view()->findChild<QWidget*>(QStringLiteral("vl_pagina_calendar")) != nullptr;
    }));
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
