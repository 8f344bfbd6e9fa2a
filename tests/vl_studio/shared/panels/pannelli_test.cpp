#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "tests/vl_studio/shared/panels/testo_intero.h"

#include "vl_studio/shared/kit/vel_panel.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/panels/vel_campo_con_etichetta.h"
#include "vl_studio/shared/panels/vel_panel_titolo.h"
#include "vl_studio/shared/panels/vel_popup_cornice.h"
#include "vl_studio/shared/panels/vel_tasti_pannello.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pannelli_test {

namespace {

using veltest::DialoghiTest;

TEST(VelTastiPannello, ConfirmFollowsTheActionAndTheReasonIsAlwaysShown)
{
    struct Case {
        bool action;
        QString reason;
        bool confirmEnabled;
        bool reasonShown;
    };
    const Case cases[] = {
        {false, {}, false, false},
        {false, QStringLiteral("Manca il nome"), false, true},
        {true, QStringLiteral("Manca il nome"), true, true},
        {true, {}, true, false},
    };
    for (const Case& c : cases) {
        int confirmed = 0;
        vl::VelTastiPannelloDati dati;
        dati.reason = c.reason;
        if (c.action)
            dati.onConfirm = [&confirmed] { ++confirmed; };
        vl::VelTastiPannello tasti(std::move(dati));
        tasti.resize(400, tasti.heightForWidth(400));
        tasti.show();
        auto* confirm = tasti.findChild<QAbstractButton*>(QStringLiteral("vel_pannello_conferma"));
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->isEnabled(), c.confirmEnabled);
        auto* reason = tasti.findChild<QWidget*>(QStringLiteral("vel_pannello_motivo_spento"));
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->isVisible(), c.reasonShown);
        QTest::mouseClick(confirm, Qt::LeftButton);
        EXPECT_EQ(confirmed, c.confirmEnabled ? 1 : 0);
        if (c.reasonShown) {
            // Right-aligned above the buttons, 8 px up.
            EXPECT_LE(reason->geometry().bottom() + 8, confirm->geometry().top());
        }
        EXPECT_FALSE(tasti.findChild<QAbstractButton*>(QStringLiteral("vel_pannello_annulla"))->accessibleName().isEmpty());
    }
}

TEST(VelTastiPannello, TheLeadingComponentSharesTheRowFrom480)
{
    struct Case {
        int width;
        bool oneRow;
    };
    const Case cases[] = {{600, true}, {480, true}, {479, false}, {320, false}};
    for (const Case& c : cases) {
        auto* extra = new vl::VelTastoPillola(vl::VelTastoPillola::Tipo::contorno, QStringLiteral("Altro"));
        vl::VelTastiPannello tasti({.leading = extra, .onConfirm = [] {}});
        tasti.resize(c.width, tasti.heightForWidth(c.width));
        tasti.show();
        QApplication::processEvents();
        auto* cancel = tasti.cancelButton();
        auto* confirm = tasti.confirmButton();
        EXPECT_EQ(confirm->geometry().right(), c.width - 1) << c.width;
        EXPECT_EQ(extra->x(), 0) << c.width;
        if (c.oneRow) {
            EXPECT_LT(extra->geometry().right(), cancel->x()) << c.width;
            EXPECT_EQ(extra->geometry().center().y(), cancel->geometry().center().y()) << c.width;
        } else {
            EXPECT_EQ(cancel->y(), extra->geometry().bottom() + 1 + 8) << c.width;
        }
    }
}

TEST(VelTastiPannello, ConfirmIsAtLeast112By40AndShowsARingWhileBusy)
{
    vl::VelTastiPannello tasti({.onConfirm = [] {}, .confirmLabel = QStringLiteral("Ok"), .confirmBusy = true});
    tasti.resize(400, tasti.heightForWidth(400));
    EXPECT_GE(tasti.confirmButton()->width(), 112);
    EXPECT_GE(tasti.confirmButton()->height(), 40);
    EXPECT_TRUE(tasti.confirmButton()->isBusy());
    tasti.setConfirmBusy(false);
    EXPECT_FALSE(tasti.confirmButton()->isBusy());
}

TEST_F(DialoghiTest, CancelClosesThePanelOnlyWhenEnabled)
{
    for (bool enabled : {false, true}) {
        vl::VelPanelBuilder<bool> build = [enabled](velplat::ModalController<bool>&) {
            auto* body = new QWidget;
            auto* column = new QVBoxLayout(body);
            column->addWidget(new vl::VelPanelTitolo(QStringLiteral("Titolo")));
            column->addWidget(new vl::VelTastiPannello({.onConfirm = [] {}, .cancelEnabled = enabled}));
            return body;
        };
        auto esito = avvia(vl::showVelPanel<bool>(root(), build));
        auto* cancel = waitFor<QAbstractButton>(QStringLiteral("vel_pannello_annulla"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->isEnabled(), enabled);
        QTest::mouseClick(cancel, Qt::LeftButton);
        veltest::waitUntil([&] { return esito->done; }, std::chrono::milliseconds(enabled ? 2000 : 100));
        EXPECT_EQ(esito->done, enabled);
        if (!enabled) {
            // The panel's own close button still works.
            click(QStringLiteral("vel_pannello_chiudi"));
            veltest::waitUntil([&] { return esito->done; });
            EXPECT_TRUE(esito->done);
        }
        if (esito->done) {
            EXPECT_EQ(esito->value, std::optional<std::optional<bool>>(std::optional<bool>()));
        }
        veltest::waitUntil([&] { return barriers() == 0; });
    }
}

TEST(VelPanelTitolo, ALongTitleNeverPushesTheCloseButtonOut)
{
    vl::VelPanelTitolo titolo(QStringLiteral("Un titolo molto lungo che non entra in una sola riga del pannello stretto"), 8);
    for (int width : {200, 320, 600}) {
        titolo.resize(width, titolo.heightForWidth(width) > 0 ? titolo.heightForWidth(width) : titolo.sizeHint().height());
        titolo.show();
        QApplication::processEvents();
        EXPECT_EQ(titolo.closeButton()->geometry().right(), width - 1) << width;
        EXPECT_LT(titolo.titleLabel()->geometry().right(), titolo.closeButton()->x()) << width;
        EXPECT_EQ(titolo.closeButton()->size(), QSize(30, 30));
    }
}

TEST(VelPopupCornice, ALongBodyScrollsUnderAFixedTitle)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    for (int i = 0; i < 40; ++i)
        column->addWidget(new vl::VelCampoConEtichetta(QStringLiteral("Campo %1").arg(i), new QLineEdit));
    vl::VelPopupCornice cornice(QStringLiteral("Cornice"), body);
    cornice.resize(400, 300);
    cornice.show();
    QApplication::processEvents();
    const QPoint titleAt = cornice.titleRow()->mapTo(&cornice, QPoint(0, 0));
    EXPECT_EQ(titleAt, QPoint(20, 16));
    QScrollBar* bar = cornice.scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(cornice.titleRow()->mapTo(&cornice, QPoint(0, 0)), titleAt);
    EXPECT_LE(cornice.scrollArea()->geometry().bottom(), 299);
}

TEST(VelCampoConEtichetta, NamesItsInputAndShowsTheHintOnlyWhenGiven)
{
    auto* field = new QLineEdit;
    vl::VelCampoConEtichetta campo(QStringLiteral("Nome"), field, QStringLiteral("Come appare ai clienti"));
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Nome"));
    ASSERT_NE(campo.hintText(), nullptr);
    vl::VelCampoConEtichetta senza(QStringLiteral("Nome"), new QLineEdit);
    EXPECT_EQ(senza.hintText(), nullptr);
}

using PannelliScala = veltest::KitScalaTest;

TEST_F(PannelliScala, NoTextIsCutAtLargerTextSizes)
{
    for (double scale : veltest::kScaleDelTesto) {
        vl::VelTheme::application()->setTextScale(scale);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new vl::VelPanelTitolo(QStringLiteral("Dati dello studio")));
        column->addWidget(new vl::VelCampoConEtichetta(QStringLiteral("Indirizzo"), new QLineEdit,
                                                       QStringLiteral("Via, numero e città")));
        column->addWidget(new vl::VelTastiPannello({.leading = new vl::VelTastoPillola(vl::VelTastoPillola::Tipo::contorno,
                                                                                      QStringLiteral("Altro")),
                                                    .reason = QStringLiteral("Completa i campi"),
                                                    .onConfirm = [] {}}));
        page.resize(560, page.heightForWidth(560) > 0 ? page.heightForWidth(560) : page.sizeHint().height());
        page.show();
        QApplication::processEvents();
        EXPECT_TRUE(veltest::testiTagliati(&page).isEmpty()) << scale << ": " << veltest::elenco(veltest::testiTagliati(&page));
    }
    vl::VelTheme::application()->setTextScale(1.0);
}

} // namespace

} // namespace pannelli_test
