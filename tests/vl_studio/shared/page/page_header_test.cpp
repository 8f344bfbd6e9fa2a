#include "pagina_fixture.h"

#include "platform/ui/overlay_host.h"
#include "vl_studio/shared/page/vel_barra_di_sezione.h"
#include "vl_studio/shared/page/vel_tasto_altro.h"
#include "vl_studio/shared/page/vel_pillole_sezione.h"
#include "vl_studio/shared/page/vel_side_nav.h"
#include "vl_studio/shared/page/vel_side_nav_layout.h"
#include "vl_studio/shared/page/vel_titolo_pagina.h"
#include "vl_studio/shared/kit/vel_tasto_nero.h"
#include "vl_studio/shared/phone/vel_testata_telefono.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace page_header_test {

namespace {

using vl::VelPageHeader;
using vl::VelPageHeaderDati;

VelPageHeaderDati dati(const QString& title = QStringLiteral("Finanze"))
{
    VelPageHeaderDati d;
    d.title = title;
    d.subtitle = QStringLiteral("Ordini");
    d.menuActions = {{QStringLiteral("add"), QStringLiteral("Esporta"), [] {}, QStringLiteral("menu_esporta")}};
    d.primaryLabel = QStringLiteral("Nuovo ordine");
    d.primaryAction = [] {};
    return d;
}

std::vector<vl::VelSideNavItem> items()
{
    return {{QStringLiteral("ordini"), QStringLiteral("inventory"), QStringLiteral("Ordini"), {}, {}, {}},
            {QStringLiteral("conti"), QStringLiteral("bank"), QStringLiteral("Conti"), {}, {}, {}}};
}

class PageHeaderTest : public PaginaTest {
protected:
    // A section layout whose content is a column holding the header.
    vl::VelSideNavLayout* section(int width, int height, QWidget* column)
    {
        auto* layout = new vl::VelSideNavLayout(container(), items(), QStringLiteral("ordini"), [](const QString&) {},
                                                column, QStringLiteral("Finanze"));
        window(width, height, layout);
        settle();
        return layout;
    }
    static QWidget* column(QWidget* header)
    {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->addWidget(header);
        layout->addStretch();
        return column;
    }
};

TEST_F(PageHeaderTest, DockedOpenHandsItsTailToTheNavigationAfterTheFrame)
{
    vl::RareveDcopedPrefs::setBool(vl::kPrefSectionNavCollapsed, false);
    auto* header = new VelPageHeader(dati());
    vl::VelSideNavLayout* layout = section(1400, 900, column(header));
    ASSERT_TRUE(header->plan().dockedInBar);
    EXPECT_EQ(header->titolo()->title(), QStringLiteral("Ordini")) << "the subtitle is the title in the bar";
    EXPECT_TRUE(header->titolo()->suffix().isEmpty());
    auto* box = layout->nav()->findChild<QWidget*>(QStringLiteral("vel_side_nav_coda"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->findChild<QWidget*>(QStringLiteral("vel_page_header_altro")));
    EXPECT_EQ(header->findChildren<vl::VelTastoAltro*>().size(), 0) << "the row shows no overflow button";

    // Collapsing the navigation: the header builds its own tail again, the bar shows none.
    layout->apri(false);
    settle();
    EXPECT_FALSE(header->plan().dockedInBar);
    EXPECT_EQ(header->titolo()->title(), QStringLiteral("Finanze"));
    EXPECT_EQ(header->titolo()->suffix(), QStringLiteral("  \u00B7  Ordini"));
    EXPECT_TRUE(header->findChild<QWidget*>(QStringLiteral("vel_page_header_altro")));
    EXPECT_EQ(layout->tailSlot()->coda(), nullptr);
}

TEST_F(PageHeaderTest, AReplacingHeaderKeepsTheTailItPut)
{
    vl::RareveDcopedPrefs::setBool(vl::kPrefSectionNavCollapsed, false);
    auto* first = new VelPageHeader(dati());
    QWidget* content = column(first);
    vl::VelSideNavLayout* layout = section(1400, 900, content);
    ASSERT_NE(layout->tailSlot()->coda(), nullptr);
    delete first;
    auto* second = new VelPageHeader(dati());
    static_cast<QVBoxLayout*>(content->layout())->insertWidget(0, second);
    settle();
    ASSERT_NE(second->tail(), nullptr);
    EXPECT_EQ(layout->tailSlot()->coda(), second->tail());
}

TEST_F(PageHeaderTest, HeaderWithoutEntriesHasNoOverflowButton)
{
    vl::RareveDcopedPrefs::setBool(vl::kPrefSectionNavCollapsed, false);
    VelPageHeaderDati bare;
    bare.title = QStringLiteral("Finanze");
    auto* header = new VelPageHeader(bare);
    vl::VelSideNavLayout* layout = section(1400, 900, column(header));
    EXPECT_EQ(layout->nav()->findChild<QWidget*>(QStringLiteral("vel_page_header_altro")), nullptr);
    layout->apri(false);
    settle();
    EXPECT_EQ(header->findChild<QWidget*>(QStringLiteral("vel_page_header_altro")), nullptr);
}

TEST_F(PageHeaderTest, OverflowMenuRunsItsEntries)
{
    QString shownTitle;
    QString shownMessage;
    VelPageHeader::setInfoDialog([&](QWidget*, const QString& title, const QString& message) {
        shownTitle = title;
        shownMessage = message;
    });
    int refreshed = 0;
    VelPageHeaderDati d = dati();
    d.helpText = QStringLiteral("Come funziona");
    d.onRefresh = [&] { ++refreshed; };
    auto* header = new VelPageHeader(d);
    QWidget* root = window(1400, 900, column(header));
    settle();
    auto* altro = header->findChild<QAbstractButton*>(QStringLiteral("vel_page_header_altro"));
    ASSERT_NE(altro, nullptr);
    EXPECT_FALSE(altro->accessibleName().isEmpty());
    QTest::mouseClick(altro, Qt::LeftButton);
    settle();
    auto* refresh = root->findChild<QAbstractButton*>(QStringLiteral("vel_page_header_aggiorna"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(root->findChild<QAbstractButton*>(QStringLiteral("menu_esporta")));
    QTest::mouseClick(refresh, Qt::LeftButton);
    settle();
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(velplat::OverlayHost::of(root)->hasPopup());

    QTest::mouseClick(altro, Qt::LeftButton);
    settle();
    auto* help = root->findChild<QAbstractButton*>(QStringLiteral("vel_page_header_aiuto"));
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(shownTitle, QStringLiteral("Finanze"));
    EXPECT_EQ(shownMessage, QStringLiteral("Come funziona"));
}

TEST_F(PageHeaderTest, WidthDecidesTheButtons)
{
    struct Case {
        const char* name;
        QSize window;
        int headerWidth;
        bool iconOnly;
        bool iconButton;
        bool extra;
    };
    const Case cases[] = {
        {"wide", {1400, 900}, 900, false, true, true},
        {"wide window, narrow parent", {1400, 900}, 420, true, true, true},
        {"narrow window", {700, 900}, 700, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VelPageHeaderDati d = dati();
        d.iconActions = {{QStringLiteral("refresh"), QStringLiteral("Sincronizza"), [] {}, QStringLiteral("icona_sync")}};
        auto* extra = new QWidget;
        extra->setObjectName(QStringLiteral("extra"));
        auto* far = new QWidget;
        far->setObjectName(QStringLiteral("campanella"));
        auto* header = new VelPageHeader(d, extra, far);
        auto* holder = new QWidget;
        header->setParent(holder);
        window(c.window.width(), c.window.height(), holder);
        header->setGeometry(0, 0, c.headerWidth, 60);
        settle();
        auto* primary = header->findChild<vl::VelTastoNero*>();
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(primary->isIconOnly(), c.iconOnly);
        EXPECT_EQ(primary->accessibleName(), QStringLiteral("Nuovo ordine"));
        EXPECT_TRUE(header->findChild<QWidget*>(QStringLiteral("vel_page_header_principale")));
        auto* iconButton = header->findChild<QAbstractButton*>(QStringLiteral("icona_sync"));
        EXPECT_EQ(iconButton != nullptr && iconButton->isVisible(), c.iconButton);
        if (iconButton) {
            EXPECT_EQ(iconButton->toolTip(), QStringLiteral("Sincronizza"));
        }
        EXPECT_EQ(extra->isVisible(), c.extra);
        EXPECT_TRUE(far->isVisible()) << "the far-right widget shows in every layout";
    }
}

TEST_F(PageHeaderTest, PhoneHeaderTakesThePillsAfterTheFrameAndGivesThemBack)
{
    auto* header = new VelPageHeader(dati());
    auto* content = column(header);
    auto* layout = new vl::VelSideNavLayout(container(), items(), QStringLiteral("ordini"), [](const QString&) {},
                                            content, QStringLiteral("Finanze"));
    auto* frame = new vl::VelTestataTelefono(layout);
    window(390, 844, frame);
    // Nothing is handed over while the widgets are being made.
    EXPECT_FALSE(layout->pillsInHeader()->isOn());
    settle();
    EXPECT_TRUE(layout->pillsInHeader()->isOn());
    EXPECT_TRUE(header->plan().pills);
    auto* own = header->findChild<vl::VelPilloleSezione*>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->inset(), 0);
    EXPECT_EQ(frame->registrant() != nullptr, true) << "the section's own header registers with the frame";

    delete header;
    settle();
    EXPECT_FALSE(layout->pillsInHeader()->isOn());
    EXPECT_EQ(frame->registrant(), nullptr);
    auto* row = layout->findChild<vl::VelPilloleSezione*>(QStringLiteral("vel_pillole_sezione"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
}

TEST_F(PageHeaderTest, NarrowTitleShrinksWhenThePageScrolls)
{
    auto* header = new VelPageHeader(dati(QStringLiteral("Impostazioni")));
    auto* scroll = new QScrollArea;
    auto* page = new QWidget;
    page->setMinimumHeight(3000);
    scroll->setWidget(page);
    auto* col = column(header);
    col->layout()->addWidget(scroll);
    auto* frame = new vl::VelTestataTelefono(col);
    window(390, 844, frame);
    settle();
    auto* title = header->findChild<vl::VelTitoloPagina*>(QStringLiteral("vel_page_header_titolo_stretto"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->t(), 0);
    scroll->verticalScrollBar()->setValue(120);
    EXPECT_TRUE(frame->isScrolled());
    EXPECT_EQ(title->t(), 1) << "reduced motion: the title jumps to its small form";
    EXPECT_LT(title->drawnSize(), 17);
    scroll->verticalScrollBar()->setValue(0);
    EXPECT_EQ(title->t(), 0);
}

} // namespace

} // namespace page_header_test
