#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/choice/vel_scelta_segmenti.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace scelta_segmenti_test {

namespace {

using vl::VelSceltaSegmenti;
using vl::VelSegmento;

std::vector<VelSegmento<QString>> periodi()
{
    return {{QStringLiteral("mese"), QStringLiteral("Mese"), QStringLiteral("periodo_mese")},
            {QStringLiteral("anno"), QStringLiteral("Anno"), QStringLiteral("periodo_anno")},
            {QStringLiteral("tutto"), QStringLiteral("Sempre"), QStringLiteral("periodo_tutto")}};
}

TEST(SceltaSegmenti, TapsReportOnlyUnselectedSegments)
{
    struct Case {
        const char* name;
        QString selected;
        QString tapped;
        QStringList reported;
    };
    const Case cases[] = {
        {"selected: nothing", QStringLiteral("mese"), QStringLiteral("periodo_mese"), {}},
        {"unselected: its value once", QStringLiteral("mese"), QStringLiteral("periodo_anno"), {QStringLiteral("anno")}},
        {"no match: every segment tappable", QStringLiteral("settimana"), QStringLiteral("periodo_mese"),
         {QStringLiteral("mese")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList reported;
        VelSceltaSegmenti<QString> choice(periodi(), c.selected, [&](const QString& v) { reported << v; });
        choice.show();
        auto* segment = choice.findChild<vl::VelSegmentoTasto*>(c.tapped);
        ASSERT_NE(segment, nullptr);
        QTest::mouseClick(segment, Qt::LeftButton);
        EXPECT_EQ(reported, c.reported);
        // The component keeps no selection of its own.
        for (vl::VelSegmentoTasto* s : choice.segmenti())
            EXPECT_EQ(s->isSelezionato(), s->objectName() == QStringLiteral("periodo_") + c.selected);
    }
}

TEST(SceltaSegmenti, SelectionMovesWhenTheScreenPassesItBack)
{
    VelSceltaSegmenti<double> size({{0.85, QStringLiteral("Piccolo")}, {1.0, QStringLiteral("Normale")},
                                    {1.15, QStringLiteral("Grande")}},
                                   1.0, [](const double&) {});
    size.setSelezionato(1.15);
    const QList<vl::VelSegmentoTasto*> all = size.segmenti();
    ASSERT_EQ(all.size(), 3);
    EXPECT_FALSE(all[1]->isSelezionato());
    EXPECT_TRUE(all[2]->isSelezionato());
    EXPECT_TRUE(all[2]->isChecked()) << "announced as selected";
    EXPECT_EQ(all[2]->accessibleName(), QStringLiteral("Grande"));
}

TEST(SceltaSegmenti, LabelSizeFollowsTheLook)
{
    struct Case {
        bool nuovo;
        int pixels;
    };
    for (const Case& c : {Case{false, 13}, Case{true, 15}}) {
        SCOPED_TRACE(c.nuovo);
        vl::VelThemeData theme = vl::AppTheme::lightTheme();
        if (c.nuovo)
            theme = vl::temaAspettoNuovo(theme);
        vl::VelTheme::application()->setData(theme);
        VelSceltaSegmenti<QString> choice(periodi(), QStringLiteral("mese"), [](const QString&) {});
        EXPECT_EQ(choice.segmenti().front()->labelFont().pixelSize(), c.pixels);
    }
    vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
}

TEST(SceltaSegmenti, LongLabelsEndInAnEllipsisOnOneLine)
{
    QWidget holder;
    auto* choice = new VelSceltaSegmenti<int>({{1, QStringLiteral("Un'etichetta davvero molto lunga per un segmento")},
                                               {2, QStringLiteral("Un'altra etichetta altrettanto lunga e ostinata")}},
                                              1, [](const int&) {}, &holder);
    holder.resize(260, 80);
    choice->setGeometry(0, 0, 260, choice->sizeHint().height());
    holder.show();
    QCoreApplication::processEvents();
    int total = 0;
    for (vl::VelSegmentoTasto* s : choice->segmenti())
        total += s->width();
    EXPECT_LE(total, 260 - 2 * vl::VelSceltaSegmentiBase::kRowInset) << "the segments share the narrow width";
    for (vl::VelSegmentoTasto* s : choice->segmenti()) {
        EXPECT_TRUE(s->etichettaMostrata().endsWith(QChar(0x2026)));
        EXPECT_EQ(s->height(), choice->sizeHint().height()) << "one line: the height does not grow";
    }
}

} // namespace

} // namespace scelta_segmenti_test
