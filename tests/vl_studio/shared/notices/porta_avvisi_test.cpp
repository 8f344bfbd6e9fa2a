#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "tests/support/test_support.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace porta_avvisi_test {

namespace {

using namespace std::chrono_literals;

class AvvisiTest : public testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        root = std::make_unique<QWidget>();
        root->resize(800, 600);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }
    void TearDown() override
    {
        vl::PortaAvvisi::nascondi();
        root.reset();
        velplat::Motion::setReducedMotion(false);
    }
    QList<velplat::PillNotice*> pills() const { return root->findChildren<velplat::PillNotice*>(); }

    std::unique_ptr<QWidget> root;
};

TEST_F(AvvisiTest, DurationFollowsTheAction)
{
    const struct {
        const char* name;
        std::optional<std::chrono::milliseconds> durata;
        QString azione;
        bool suAzione;
        std::chrono::milliseconds expected;
        bool actionShown;
    } cases[] = {
        {"plain", std::nullopt, {}, false, 2600ms, false},
        {"with an action", std::nullopt, QStringLiteral("Annulla"), true, 6000ms, true},
        {"action text without callback", std::nullopt, QStringLiteral("Annulla"), false, 2600ms, false},
        {"explicit duration", 4000ms, QStringLiteral("Annulla"), true, 4000ms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vl::AvvisoOpzioni opzioni;
        opzioni.durata = c.durata;
        opzioni.azione = c.azione;
        if (c.suAzione)
            opzioni.suAzione = [] {};
        vl::mostraAvviso(root.get(), QStringLiteral("Salvato"), opzioni);
        velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->duration(), c.expected);
        EXPECT_EQ(pill->hasAction(), c.actionShown);
        EXPECT_EQ(pill->findChild<QPushButton*>(QStringLiteral("vel_pill_action")) != nullptr, c.actionShown);
    }
}

TEST_F(AvvisiTest, OneNoticeAtATimeAndAnOldEndNeverRemovesItsSuccessor)
{
    vl::mostraAvviso(root.get(), QStringLiteral("Primo"), {.durata = 30ms});
    vl::mostraAvviso(root.get(), QStringLiteral("Secondo"), {.chiave = QStringLiteral("secondo")});
    // The first one's time must run out meanwhile: a timer started after it, for twice as long,
    // fires after the first notice's end would have come.
    auto trascorso = std::make_shared<bool>(false);
    QTimer::singleShot(60ms, Qt::PreciseTimer, root.get(), [trascorso] { *trascorso = true; });
    ASSERT_TRUE(veltest::waitUntil([&] { return *trascorso; }));
    ASSERT_EQ(pills().size(), 1);
    EXPECT_EQ(pills().first()->objectName(), QStringLiteral("secondo"));
    EXPECT_EQ(pills().first()->findChild<QLabel*>(QStringLiteral("vel_pill_text"))->text(), QStringLiteral("Secondo"));
}

TEST_F(AvvisiTest, ErrorNoticeShowsTheRedDot)
{
    for (bool errore : {false, true}) {
        vl::mostraAvviso(root.get(), QStringLiteral("Messaggio"), {.errore = errore});
        EXPECT_EQ(vl::PortaAvvisi::corrente()->findChild<QWidget*>(QStringLiteral("avviso_pillola_puntino")) != nullptr,
                  errore);
    }
}

TEST_F(AvvisiTest, ActionHidesThePillBeforeItRuns)
{
    bool pillGoneWhenRun = false;
    vl::mostraAvviso(root.get(), QStringLiteral("Eliminato"),
                     {.azione = QStringLiteral("Annulla"), .suAzione = [&] { pillGoneWhenRun = vl::PortaAvvisi::corrente() == nullptr; }});
    auto* action = root->findChild<QPushButton*>(QStringLiteral("vel_pill_action"));
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(action, Qt::LeftButton);
    EXPECT_TRUE(pillGoneWhenRun);
}

TEST_F(AvvisiTest, DoorOutlivesTheScreenThatTookIt)
{
    auto* screen = new QWidget(root.get());
    const vl::PortaAvvisi door = vl::PortaAvvisi::di(screen);
    delete screen;
    door.mostra(QStringLiteral("Inviato"));
    EXPECT_EQ(pills().size(), 1);
    root.reset();
    door.mostra(QStringLiteral("Nessuna finestra")); // does nothing, and does not crash
    EXPECT_FALSE(door.isValid());
}

TEST_F(AvvisiTest, NoticeEndsByItself)
{
    vl::mostraAvviso(root.get(), QStringLiteral("Breve"), {.durata = 100ms});
    EXPECT_TRUE(veltest::waitUntil([&] { return pills().isEmpty(); }));
}

} // namespace

} // namespace porta_avvisi_test
