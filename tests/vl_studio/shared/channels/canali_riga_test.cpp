#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/channels/canali_riga.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace canali_riga_test {

class RigaDeiCanaliTest : public ::testing::Test {
protected:
    void SetUp() override { vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons")); }
    void TearDown() override { vl::setVelIconFolder({}); }

    // Lays the row out at `width` and shows it.
    static void mostra(vl::canali::CanaliRiga& row, int width)
    {
        row.resize(width, row.heightForWidth(width));
        row.show();
        QCoreApplication::processEvents();
    }

    static QWidget* coda(QSize size)
    {
        auto* widget = new QWidget;
        widget->setFixedSize(size);
        return widget;
    }
};

TEST_F(RigaDeiCanaliTest, ShowsTitleSubtitleAndValueAndTapsAsOne)
{
    int taps = 0;
    vl::canali::CanaliRiga row({.title = QStringLiteral("WhatsApp"),
                                .subtitle = QStringLiteral("+39 333 1234567"),
                                .valore = QStringLiteral("Collegato"),
                                .onTap = [&taps] { ++taps; }});
    mostra(row, 600);
    EXPECT_EQ(row.titolo()->text(), QStringLiteral("WhatsApp"));
    ASSERT_NE(row.sottotitolo(), nullptr);
    EXPECT_EQ(row.sottotitolo()->text(), QStringLiteral("+39 333 1234567"));
    EXPECT_EQ(row.sottotitolo()->geometry().top(), row.titolo()->geometry().bottom() + 1 + 2);
    ASSERT_NE(row.valore(), nullptr);
    EXPECT_EQ(row.valore()->text(), QStringLiteral("Collegato"));
    EXPECT_GE(row.height(), vl::canali::CanaliRiga::kAltezzaMinima);
    // The value, 12 before the chevron's 4 + 18 at the right edge.
    EXPECT_EQ(row.valore()->geometry().right() + 1, 600 - 18 - 4 - 12);
    EXPECT_TRUE(row.haChevron());
    // A press on the texts counts as a tap of the whole row.
    QTest::mouseClick(&row, Qt::LeftButton, {}, row.titolo()->geometry().center());
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(590, row.height() / 2));
    EXPECT_EQ(taps, 2);
}

TEST_F(RigaDeiCanaliTest, WithoutACallbackTheRowIsInertAndHasNoChevron)
{
    vl::canali::CanaliRiga row({.title = QStringLiteral("Google")});
    mostra(row, 400);
    QSignalSpy clicked(&row, &QAbstractButton::clicked);
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(row.haChevron());
    EXPECT_EQ(row.sottotitolo(), nullptr);
    EXPECT_EQ(row.height(), vl::canali::CanaliRiga::kAltezzaMinima);
}

TEST_F(RigaDeiCanaliTest, ATrailingControlReplacesTheChevron)
{
    QWidget* spinner = coda({16, 16});
    vl::canali::CanaliRiga row({.title = QStringLiteral("Calendario"), .trailing = spinner, .onTap = [] {}});
    mostra(row, 400);
    EXPECT_FALSE(row.haChevron());
    EXPECT_EQ(spinner->parentWidget(), &row);
    EXPECT_EQ(spinner->geometry().right() + 1, 400);
}

TEST_F(RigaDeiCanaliTest, AWrappingRowMovesItsControlUnderTheTextsBelow520)
{
    struct Caso {
        int width;
        bool stretta;
    };
    for (const Caso caso : {Caso{519, true}, Caso{520, false}}) {
        SCOPED_TRACE(caso.width);
        QWidget* scelta = coda({300, 36});
        vl::canali::CanaliRiga row({.title = QStringLiteral("Chi fa cosa"), .wrapSotto = true, .trailing = scelta});
        mostra(row, caso.width);
        EXPECT_EQ(row.isStretta(), caso.stretta);
        const QPoint at = scelta->mapTo(&row, QPoint(0, 0));
        if (caso.stretta) {
            ASSERT_NE(row.striscia(), nullptr);
            EXPECT_EQ(row.striscia()->widget(), scelta);
            EXPECT_GE(at.y(), row.titolo()->geometry().bottom() + 8);
            EXPECT_EQ(at.x(), 0);
        } else {
            EXPECT_EQ(scelta->parentWidget(), &row);
            EXPECT_EQ(at.x(), caso.width - 300);
            EXPECT_LT(at.y(), row.titolo()->geometry().bottom());
        }
    }
    // Without the wrap flag the control stays on the right however narrow the row.
    QWidget* scelta = coda({300, 36});
    vl::canali::CanaliRiga row({.title = QStringLiteral("Chi fa cosa"), .trailing = scelta});
    mostra(row, 400);
    EXPECT_FALSE(row.isStretta());
    EXPECT_EQ(scelta->parentWidget(), &row);
}

TEST_F(RigaDeiCanaliTest, LongValuesAreCutAt280AndEmptyOnesTakeNoRoom)
{
    vl::canali::CanaliRiga lunga({.title = QStringLiteral("Email"),
                                  .valore = QStringLiteral("una.casella.di.posta.molto.lunga@studio-di-tatuaggi-esempio.it")});
    mostra(lunga, 800);
    ASSERT_NE(lunga.valore(), nullptr);
    EXPECT_EQ(lunga.valore()->width(), vl::canali::CanaliRiga::kValoreMassimo);
    EXPECT_TRUE(lunga.valore()->isElided());

    vl::canali::CanaliRiga vuota({.title = QStringLiteral("Email"), .valore = QString()});
    mostra(vuota, 800);
    EXPECT_EQ(vuota.valore(), nullptr);
    EXPECT_EQ(vuota.titolo()->width(), 800);
}

TEST_F(RigaDeiCanaliTest, ADangerTitleIsRedAndItsSubtitleIsNot)
{
    vl::canali::CanaliRiga row({.title = QStringLiteral("Elimina account"),
                                .pericolo = true,
                                .subtitle = QStringLiteral("Non si può annullare")});
    mostra(row, 400);
    EXPECT_EQ(row.titolo()->colore(), vl::kVelRosso);
    EXPECT_EQ(row.sottotitolo()->colore(), vl::velTextSecondary(vl::VelTheme::application()->data()));
}

} // namespace canali_riga_test
