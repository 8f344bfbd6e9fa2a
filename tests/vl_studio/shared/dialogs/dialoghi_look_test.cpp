#include "dialoghi_fixture.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include <QDir>
#include <QImage>

namespace dialoghi_look_test {

namespace {

using veltest::DialoghiTest;

// The confirmation, classic then new look, light then dark: each must draw differently, and
// VEL_GRAB_DIR receives the pictures for a person to look at.
TEST_F(DialoghiTest, ConfirmationLooksDifferentInLightAndDarkAndInBothLooks)
{
    auto* nuovo = new vl::VelAspettoNuovo(nullptr, root());
    std::vector<QImage> shots;
    for (bool dark : {false, true}) {
        vl::VelTheme::application()->setData(dark ? vl::AppTheme::darkTheme() : vl::AppTheme::lightTheme());
        for (QWidget* context : {root(), static_cast<QWidget*>(nuovo)}) {
            auto run = avvia(vl::showVelConfirm(context, QStringLiteral("Eliminare il cliente?"),
                                                QStringLiteral("Le schede e gli appuntamenti restano in archivio."),
                                                {.destructive = true}));
            ASSERT_NE(waitFor(QStringLiteral("vel_conferma_si")), nullptr);
            vl::mostraAvviso(root(), QStringLiteral("Cliente salvato"), {.errore = dark});
            ASSERT_NE(waitFor(QStringLiteral("vel_pill")), nullptr);
            // Layouts and polish of the dialog and the notice are posted: let them land before
            // the picture.
            veltest::processPostedEvents();
            shots.push_back(root()->grab().toImage());

            click(QStringLiteral("vel_conferma_no"));
            ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
        }
    }
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_NE(shots[0], shots[2]); // light vs dark, classic
    EXPECT_NE(shots[1], shots[3]); // light vs dark, new look
    EXPECT_NE(shots[0], shots[1]); // classic vs new look
    if (qEnvironmentVariableIsSet("VEL_GRAB_DIR")) {
        const QDir dir(qEnvironmentVariable("VEL_GRAB_DIR"));
        const char* names[] = {"confirm_light.png", "confirm_light_nuovo.png", "confirm_dark.png", "confirm_dark_nuovo.png"};
        for (std::size_t i = 0; i < shots.size(); ++i)
            shots[i].save(dir.filePath(QString::fromLatin1(names[i])));
    }
    vl::PortaAvvisi::nascondi();
}

} // namespace

} // namespace dialoghi_look_test
