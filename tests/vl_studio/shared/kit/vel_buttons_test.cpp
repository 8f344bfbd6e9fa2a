#include "kit_fixture.h"

#include "tests/support/test_support.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/kit/vel_action_button.h"
#include "vl_studio/shared/kit/vel_info_button.h"
#include "vl_studio/shared/kit/vel_tasto_nero.h"

#include <QSignalSpy>
#include <QTest>

namespace vel_buttons_test {

namespace {

using vl::VelActionButton;
using vl::VelTastoNero;

TEST_F(KitTest, BusyActionButtonStillTakesTapsAndOnlyItsIconChanges)
{
    struct Case {
        const char* name;
        QString icon;
        bool iconOnly;
    };
    const Case cases[] = {
        {"icon only", vl::VelIcone::hub, true},
        {"icon and label", vl::VelIcone::hub, false},
        {"label only", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VelActionButton button(QStringLiteral("Aggiorna"), c.icon);
        button.setIconOnly(c.iconOnly);
        button.setBusy(true);
        button.show();
        QSignalSpy taps(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(taps.count(), 1);
        EXPECT_EQ(button.accessibleName(), QStringLiteral("Aggiorna"));
        EXPECT_EQ(button.toolTip(), c.iconOnly ? QStringLiteral("Aggiorna") : QString());
    }
}

TEST_F(KitTest, LabelWithoutIconHasNoLeadingGapUntilBusy)
{
    VelActionButton plain(QStringLiteral("Salva"));
    VelActionButton withIcon(QStringLiteral("Salva"), vl::VelIcone::settings);
    const int idle = plain.sizeHint().width();
    EXPECT_EQ(withIcon.sizeHint().width(), idle + 16 + 6);
    plain.setBusy(true);
    EXPECT_EQ(plain.sizeHint().width(), idle + 16 + 6) << "the spinner and the gap";
    plain.setBusy(false);
    EXPECT_EQ(plain.sizeHint().width(), idle);

    VelActionButton square(QStringLiteral("Salva"), vl::VelIcone::settings);
    square.setIconOnly(true);
    EXPECT_EQ(square.sizeHint(), QSize(34, 34));
}

TEST_F(KitTest, ActionButtonColourAndShapeFollowTheLook)
{
    QWidget root;
    auto* classic = new VelActionButton(QStringLiteral("Salva"), QString(), &root);
    auto* fresh = new VelActionButton(QStringLiteral("Salva"));
    new vl::VelAspettoNuovo(fresh, &root);
    EXPECT_EQ(classic->buttonColor(), vl::velTextSecondary(classic));
    classic->setColor(vl::kVelRosso);
    EXPECT_EQ(classic->buttonColor(), vl::kVelRosso);
    // The new look's pill has more padding (14 x 9 against 10 x 7) and a larger label.
    EXPECT_GE(fresh->sizeHint().height() - classic->sizeHint().height(), 4);
    EXPECT_GE(fresh->sizeHint().width() - classic->sizeHint().width(), 8);
}

TEST_F(KitTest, LabelsGrowWithTheTextScale)
{
    VelActionButton action(QStringLiteral("Aggiorna tutto"));
    VelTastoNero filled(QStringLiteral("Nuovo appuntamento"), vl::VelIcone::eventAvailable);
    const QSize actionBefore = action.sizeHint();
    const QSize filledBefore = filled.sizeHint();
    vl::VelTheme::application()->setTextScale(1.5);
    EXPECT_GT(action.sizeHint().width(), actionBefore.width());
    EXPECT_GT(action.sizeHint().height(), actionBefore.height());
    EXPECT_GT(filled.sizeHint().width(), filledBefore.width());
}

TEST_F(KitTest, LongPressReplacesTheTap)
{
    VelActionButton button(QStringLiteral("Opzioni"), vl::VelIcone::settings);
    button.show();
    QSignalSpy taps(&button, &QAbstractButton::clicked);
    QSignalSpy holds(&button, &VelActionButton::longPressed);
    QTest::mousePress(&button, Qt::LeftButton);
    ASSERT_TRUE(veltest::waitUntil([&] { return holds.count() == 1; }));
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(taps.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(taps.count(), 1);
}

TEST_F(KitTest, FilledAccentButtonColoursFollowLookAndState)
{
    vl::VelTheme::application()->setData(vl::AppTheme::darkTheme());
    QWidget root;
    auto* classic = new VelTastoNero(QStringLiteral("Crea"), vl::VelIcone::brush, false, QStringLiteral("crea_tasto"), &root);
    auto* fresh = new VelTastoNero(QStringLiteral("Crea"), vl::VelIcone::brush);
    new vl::VelAspettoNuovo(fresh, &root);

    EXPECT_EQ(root.findChild<QAbstractButton*>(QStringLiteral("crea_tasto")), classic);
    EXPECT_EQ(classic->backgroundColor(), 0xFFE8E8E8u);
    EXPECT_EQ(classic->foregroundColor(), 0xFF050505u);
    EXPECT_EQ(classic->sizeHint().height(), 32);
    EXPECT_EQ(fresh->backgroundColor(), 0xFF5B8DFFu);
    EXPECT_EQ(fresh->foregroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(fresh->sizeHint().height(), 34);
    fresh->setEnabled(false);
    EXPECT_EQ(fresh->backgroundColor(), vl::velBorder(fresh));
    EXPECT_EQ(fresh->foregroundColor(), vl::velTextMuted(fresh));
}

TEST_F(KitTest, IconOnlyFilledButtonNamesItselfByItsLabel)
{
    VelTastoNero button(QStringLiteral("Nuovo"), vl::VelIcone::apps, true);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Nuovo"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Nuovo"));
    EXPECT_EQ(button.sizeHint(), QSize(32, 32));
    VelTastoNero labelled(QStringLiteral("Nuovo"), vl::VelIcone::apps);
    EXPECT_TRUE(labelled.toolTip().isEmpty());
    EXPECT_GT(labelled.sizeHint().width(), 32 + 12);
}

TEST_F(KitTest, InfoButtonShowsItsMessageAndOpensTheInformationDialog)
{
    QString seenTitle;
    QString seenMessage;
    vl::VelInfoButton::setApriInfo([&](QWidget*, const QString& title, const QString& message) {
        seenTitle = title;
        seenMessage = message;
    });
    vl::VelInfoButton button(QStringLiteral("Acconti"), QStringLiteral("Come funzionano gli acconti"));
    button.show();
    EXPECT_EQ(button.toolTip(), QStringLiteral("Come funzionano gli acconti"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Acconti"));
    EXPECT_GE(button.sizeHint().width(), 32);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(seenTitle, QStringLiteral("Acconti"));
    EXPECT_EQ(seenMessage, QStringLiteral("Come funzionano gli acconti"));
    vl::VelInfoButton::setApriInfo({});
    QTest::mouseClick(&button, Qt::LeftButton); // nothing installed: no crash, nothing opened
}

} // namespace

} // namespace vel_buttons_test
