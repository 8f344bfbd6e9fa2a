// The demo answers every read the built screens and the tour make: the application starts in the
// demo, visits each section, and no GET may go without a canned answer (the demo server logs
// each such request once, "[prova] senza risposta: ..."), and no background write opens the
// demo's door.
#include "platform/quadro/quadro_engine.h"
#include "platform/quadro/quadro_view.h"
#include "platform/quadro/quadro_view_controller.h"

#include "platform/files/app_folders.h"
#include "platform/prefs/preferences.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace demo_tutte_le_rotte_test {

namespace {

using namespace std::chrono_literals;

QStringList g_senzaRisposta;
QtMessageHandler g_precedente = nullptr;

void raccogli(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo)
{
    if (testo.startsWith(QStringLiteral("[prova] senza risposta:")))
        g_senzaRisposta << testo;
    if (g_precedente)
        g_precedente(tipo, contesto, testo);
}

// Sections and the tour's stops, with a conversation of the tour's client.
const char* const kRotte[] = {
    "/", "/conversations", "/conversations/ig_giro_ettore", "/calendar", "/appointments", "/artists",
    "/finance", "/marketing", "/inventory", "/agent/functions", "/design", "/channels", "/consent",
    "/collaborations", "/support",
    // The studio chat: the room and an artist's thread.
    "/conversations/studio/__studio_room__", "/conversations/studio/dora", "/",
};

TEST(DemoTutteLeRotte, EveryReadOfTheVisitedScreensHasACannedAnswer)
{
    const veltest::IsolatedHome home;
    {
        const QString folder = velplat::AppFolders().dataDir();
        QDir().mkpath(folder);
        auto prefs = velplat::Preferences::open(folder + QStringLiteral("/preferences.json"));
        prefs->setBool(QStringLiteral("prova_termini_accettati"), true);
        veltest::waitOrThrow(prefs->flush());
    }
    g_precedente = qInstallMessageHandler(&raccogli);

    quadro::EngineProject project;
    project.assetsPath = QStringLiteral(VEL_TEST_ASSETS);
    project.aotLibraryPath = QStringLiteral(VEL_TEST_APP_LIBRARY);
    quadro::QuadroViewController controller(1280, 720, project);
    ASSERT_NE(controller.engine(), nullptr) << controller.errorString().toStdString();
    QObject* root = nullptr;
    ASSERT_TRUE(veltest::waitUntil([&] {
        root = controller.view()->findChild<QObject*>(QStringLiteral("vl_studio_app"));
        return root && root->property("pronto").toBool();
    }));
    ASSERT_TRUE(veltest::waitUntil([&] { return controller.view()->findChild<QWidget*>(QStringLiteral("panoramica")); }))
        << "the demo opens on the overview";

    for (const char* rotta : kRotte) {
        bool andata = false;
        QMetaObject::invokeMethod(root, "vai", Q_RETURN_ARG(bool, andata), Q_ARG(QString, QString::fromLatin1(rotta)));
        EXPECT_TRUE(andata) << rotta;
        // A screen's reads go on after it is built (one answer, decoded on a worker, leads to the
        // next) and nothing tells when the last has gone out: give them a bounded time, watching
        // for a read without an answer, which ends the wait and names the route.
        const qsizetype prima = g_senzaRisposta.size();
        EXPECT_FALSE(veltest::waitUntil([&] { return g_senzaRisposta.size() > prima; }, 400ms)) << rotta;
    }
    qInstallMessageHandler(g_precedente);
    EXPECT_TRUE(g_senzaRisposta.isEmpty()) << g_senzaRisposta.join(QLatin1Char('\n')).toStdString();
    // Nothing the program does by itself counts as the visitor's change: no door opened.
    EXPECT_EQ(controller.view()->findChild<QWidget*>(QStringLiteral("prova_porta")), nullptr);
}

} // namespace

} // namespace demo_tutte_le_rotte_test
