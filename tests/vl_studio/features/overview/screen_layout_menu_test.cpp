#include "screen_test_support.h"

#include "vl_studio/core/storage/rareve_dcoped_prefs.h"
#include "vl_studio/features/overview/overview_layout_notifier.h"
#include "vl_studio/features/overview/screen/overview_layout_menu.h"

#include <QApplication>
#include <QMouseEvent>

namespace screen_layout_menu_test {

class LayoutMenu : public screentest::Schermo {
protected:
    void SetUp() override
    {
        screentest::Schermo::SetUp();
        avvia(screentest::studioEntrato());
    }
    vl::overview::OverviewLayoutConfig layout() { return container->read(vl::overview::overviewLayoutProvider); }
    std::optional<QString> salvato() { return vl::RareveDcopedPrefs::getString(QStringLiteral("overview_layout_v1")); }
    void apri()
    {
        vl::overview::showOverviewLayoutMenu(root.get(), *container, vl::S::current());
        ASSERT_NE(trova(QStringLiteral("overview_ordine_blocchi")), nullptr);
    }
    bool acceso(const QString& id)
    {
        auto* s = trova<QAbstractButton>(QStringLiteral("overview_blocco_acceso_") + id);
        return s && s->isChecked();
    }
    // Drags the row of `id` by its handle, `dy` pixels down.
    void trascina(const QString& id, int dy)
    {
        auto* maniglia = trova(QStringLiteral("overview_blocco_maniglia_") + id);
        ASSERT_NE(maniglia, nullptr);
        // The pointer's screen position drives the drag; the handle itself moves with its row.
        const QPointF locale = maniglia->rect().center();
        const QPointF schermo = maniglia->mapToGlobal(locale);
        const auto invia = [&](QEvent::Type tipo, int y, Qt::MouseButtons tasti) {
            QMouseEvent evento(tipo, locale + QPointF(0, y), schermo + QPointF(0, y), Qt::LeftButton, tasti, {});
            QApplication::sendEvent(maniglia, &evento);
        };
        invia(QEvent::MouseButtonPress, 0, Qt::LeftButton);
        invia(QEvent::MouseMove, dy / 2, Qt::LeftButton);
        invia(QEvent::MouseMove, dy, Qt::LeftButton);
        invia(QEvent::MouseButtonRelease, dy, Qt::NoButton);
    }
};

TEST(LayoutMenuNomi, BlocksHaveTheirNames)
{
    const vl::S s;
    EXPECT_EQ(vl::overview::overviewNomeBlocco(s, QStringLiteral("stats")), QStringLiteral("overview.block_numbers"));
    EXPECT_EQ(vl::overview::overviewNomeBlocco(s, QStringLiteral("funnel")), QStringLiteral("overview.block_clients"));
    EXPECT_EQ(vl::overview::overviewNomeBlocco(s, QStringLiteral("other")), QStringLiteral("other"));
}

TEST_F(LayoutMenu, SwitchesShowAndHideBlocksAndTheLastOneStays)
{
    apri();
    EXPECT_FALSE(acceso(QStringLiteral("activity"))) << "hidden blocks are listed too";
    clicca(QStringLiteral("overview_blocco_acceso_activity"));
    ASSERT_TRUE(veltest::waitUntil([&] { return acceso(QStringLiteral("activity")); }));
    EXPECT_TRUE(layout().activityVisible);
    ASSERT_TRUE(salvato().has_value());
    EXPECT_TRUE(vl::overview::OverviewLayoutConfig::tryParse(salvato())->activityVisible) << "stored at once";

    container->readNotifier(vl::overview::overviewLayoutProvider).setConfig(layout().copyWith([](vl::overview::OverviewLayoutConfig& c) {
        for (const QString& id : vl::overview::overviewBlockIds())
            c = c.conVisibile(id, id == QStringLiteral("trend"));
    }));
    ASSERT_TRUE(veltest::waitUntil([&] { return !acceso(QStringLiteral("stats")); }));
    clicca(QStringLiteral("overview_blocco_acceso_trend"));
    ASSERT_TRUE(veltest::waitUntil([&] { return avviso() == QStringLiteral("overview.cannot_remove_last"); }));
    EXPECT_TRUE(acceso(QStringLiteral("trend")));
    EXPECT_TRUE(layout().trendVisible);
}

TEST_F(LayoutMenu, DraggingTheFirstRowBelowTheLastPutsItLast)
{
    apri();
    const QStringList prima = layout().order;
    trascina(prima.first(), 2000);
    ASSERT_TRUE(veltest::waitUntil([&] { return layout().order.last() == prima.first(); }));
    EXPECT_EQ(layout().order.mid(0, 7), prima.mid(1));
    EXPECT_EQ(vl::overview::OverviewLayoutConfig::tryParse(salvato())->order, layout().order);

    // Dropped back in its own place: nothing changes and nothing is written.
    vl::RareveDcopedPrefs::setString(QStringLiteral("overview_layout_v1"), QStringLiteral("segno"));
    const QStringList ora = layout().order;
    trascina(ora.at(3), 2);
    // The drop is handled inside the release event: a move, and its save, would be done by now.
    EXPECT_EQ(layout().order, ora);
    EXPECT_EQ(salvato(), QStringLiteral("segno"));
}

TEST_F(LayoutMenu, OnlyBlocksWithOptionsOpenASheetAndTheMenuComesBack)
{
    apri();
    for (const char* senza : {"trend", "revenue", "ai_cost"})
        EXPECT_EQ(root->findChild<QAbstractButton*>(QStringLiteral("overview_blocco_nome_") + QString::fromUtf8(senza)),
                  nullptr)
            << senza;
    clicca(QStringLiteral("overview_blocco_nome_funnel"));
    ASSERT_NE(trova(QStringLiteral("overview_opzioni_blocco")), nullptr);
    clicca(QStringLiteral("overview_opzioni_annulla"));
    ASSERT_TRUE(veltest::waitUntil([&] {
        auto* lista = root->findChild<QWidget*>(QStringLiteral("overview_ordine_blocchi"));
        return lista && lista->isVisible() && !root->findChild<QWidget*>(QStringLiteral("overview_opzioni_blocco"));
    })) << "the menu opens again";
}

TEST_F(LayoutMenu, RestoreDefaultsClosesTheMenu)
{
    container->readNotifier(vl::overview::overviewLayoutProvider).sposta(0, 7);
    apri();
    clicca(QStringLiteral("overview_ripristina"));
    ASSERT_TRUE(veltest::waitUntil([&] { return layout() == vl::overview::OverviewLayoutConfig::defaults(); }));
    ASSERT_TRUE(veltest::waitUntil(
        [&] { return root->findChild<QWidget*>(QStringLiteral("overview_ordine_blocchi")) == nullptr; }));
    EXPECT_FALSE(layout().activityVisible);
}

} // namespace screen_layout_menu_test
