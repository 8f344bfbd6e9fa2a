#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/quadro_view_controller.h"

#include "platform/files/app_folders.h"
#include "platform/prefs/preferences.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QDir>

#include <QFile>
#include <QFontDatabase>
#include <QLabel>

#include <gtest/gtest.h>

namespace app_entry_test {

namespace {

quadro::EngineProject bundleProject()
{
    quadro::EngineProject project;
    project.assetsPath = QStringLiteral(VEL_TEST_ASSETS);
    project.aotLibraryPath = QStringLiteral(VEL_TEST_APP_LIBRARY);
    return project;
}

TEST(AppEntry, TheBundledLibraryStartsItsInterfaceInTheInterFont)
{
    // The application opens its preferences in the user's data folder: a temporary one here.
    const veltest::IsolatedHome home;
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
    EXPECT_TRUE(velplat::AppFolders().dataDir().startsWith(home.path() + QStringLiteral("/xdg_data_home/")));
}

QObject* rootWhenReady(quadro::QuadroViewController& controller)
{
    QObject* root = nullptr;
    veltest::waitUntil([&] {
        root = controller.view()->findChild<QObject*>(QStringLiteral("vl_studio_app"));
        return root && root->property("pronto").toBool();
    });
    return root;
}

// The device preferences file the application opens, with the demo's terms accepted or not.
void demoTermsAccepted(bool accepted)
{
    const QString folder = velplat::AppFolders().dataDir();
    QDir().mkpath(folder);
    auto prefs = velplat::Preferences::open(folder + QStringLiteral("/preferences.json"));
    prefs->setBool(QStringLiteral("prova_termini_accettati"), accepted);
    veltest::waitOrThrow(prefs->flush());
}

bool shows(quadro::QuadroViewController& controller, const QString& page)
{
    return veltest::waitUntil([&] { return controller.view()->findChild<QWidget*>(page) != nullptr; });
}

TEST(AppEntry, WithoutASessionTheDemoStudioAsksForItsTermsFirst)
{
    // A profile of its own: no session or answer left by another test.
    const veltest::IsolatedHome home;
    demoTermsAccepted(false);
    quadro::QuadroViewController controller(1000, 700, bundleProject());
    ASSERT_NE(controller.engine(), nullptr);
    ASSERT_NE(rootWhenReady(controller), nullptr);
    EXPECT_TRUE(shows(controller, QStringLiteral("legal_accept_screen")));
}

TEST(AppEntry, WithTheDemoTermsAcceptedTheDemoOpensOnTheOverviewAndGoesWhereAsked)
{
    const veltest::IsolatedHome home;
    demoTermsAccepted(true);
    quadro::QuadroViewController controller(1000, 700, bundleProject());
    ASSERT_NE(controller.engine(), nullptr);
    QObject* root = rootWhenReady(controller);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(shows(controller, QStringLiteral("panoramica"))) << "the overview page";
    EXPECT_NE(controller.view()->findChild<QWidget*>(QStringLiteral("vl_guscio")), nullptr);
    EXPECT_NE(controller.view()->findChild<QWidget*>(QStringLiteral("prova_entra")), nullptr) << "the demo strip";
    // On the screen, the sidebar's header names the demo studio, with the location switcher
    // under it (drawn only once a studio runs two locations; the demo studio has one).
    controller.view()->show();
    EXPECT_TRUE(veltest::waitUntil([&] {
        auto* nome = controller.view()->findChild<QLabel*>(QStringLiteral("menu_principale_studio"));
        return nome && nome->text() == QStringLiteral("Inchiostro di Prova");
    }));
    EXPECT_NE(controller.view()->findChild<QWidget*>(QStringLiteral("rareve_dede_switcher")), nullptr);
    // The demo's clients wrote and nothing was read on this device yet: the conversations entry
    // carries their number.
    EXPECT_TRUE(veltest::waitUntil([&] {
        auto* voce = controller.view()->findChild<QWidget*>(QStringLiteral("menu_principale_voce_conversations"));
        return voce && voce->accessibleDescription().toInt() > 0;
    }));

    bool went = false;
    QMetaObject::invokeMethod(root, "vai", Q_RETURN_ARG(bool, went), Q_ARG(QString, QStringLiteral("/calendar")));
    EXPECT_TRUE(went);
    EXPECT_TRUE(shows(controller, QStringLiteral("vl_pagina_calendar")));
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

} // namespace app_entry_test
