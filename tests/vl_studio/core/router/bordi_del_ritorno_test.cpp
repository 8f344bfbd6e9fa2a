#include "vl_studio/core/router/bordi_del_ritorno.h"

#include "platform/routing/router.h"
#include "platform/routing/router_view.h"
#include "platform/ui/motion.h"
#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/core/router/cronologia_navigazione.h"

#include "tests/support/test_support.h"

#include <QPointingDevice>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bordi_del_ritorno_test {

namespace {

constexpr int kLarghezza = 400;
constexpr int kAltezza = 300;
// Longer than a resting pointer needs, so a release after it is never a fling. Touch events
// from QTest carry the real clock's time, so for a finger this rest is real time passing; the
// mouse's events carry QTest's own clock, which the release moves on by this much instead.
constexpr int kRiposoMs = 60;

QPointingDevice* schermoTattile()
{
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

enum class Puntatore { Dito, Mouse };

class BordiDelRitornoTest : public testing::Test {
protected:
    BordiDelRitornoTest()
    {
        router = vl::creaRouter({});
        finestra = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(finestra.get());
        layout->setContentsMargins(0, 0, 0, 0);
        vista = new velplat::RouterView(router.get(), finestra.get());
        layout->addWidget(vista);
        finestra->resize(kLarghezza, kAltezza);
        finestra->show();
    }

    ~BordiDelRitornoTest() override
    {
        vl::indietroDellaShell() = {};
        velplat::Motion::setReducedMotion(false);
        finestra.reset();
        router.reset();
    }

    // The overview inside the shell, with the login page pushed over it when `spinta`.
    void prepara(bool spinta)
    {
        velplat::Motion::setReducedMotion(true);
        router->go(QStringLiteral("/"));
        if (spinta)
            router->push(QStringLiteral("/login"));
        velplat::Motion::setReducedMotion(false);
    }

    bool ferma() const
    {
        return veltest::waitUntil([this] { return !vista->transitionRunning() && !vista->userGestureInProgress(); });
    }

    QPoint punto(int x) const { return QPoint(x, kAltezza / 2); }

    void premi(int x) { QTest::touchEvent(finestra.get(), schermoTattile()).press(0, punto(x), finestra.get()); }

    // Moves in small steps, as a finger reports.
    void trascina(int da, int a)
    {
        const int passi = 10;
        for (int i = 1; i <= passi; ++i)
            QTest::touchEvent(finestra.get(), schermoTattile()).move(0, punto(da + (a - da) * i / passi), finestra.get());
    }

    void rilascia(int x) { QTest::touchEvent(finestra.get(), schermoTattile()).release(0, punto(x), finestra.get()); }

    // A slow swipe: the pointer rests before it lifts, so only the distance decides.
    void scorri(Puntatore puntatore, int da, int a)
    {
        if (puntatore == Puntatore::Mouse) {
            QTest::mousePress(finestra.get(), Qt::LeftButton, {}, punto(da));
            for (int i = 1; i <= 10; ++i)
                QTest::mouseMove(finestra.get(), punto(da + (a - da) * i / 10));
            QTest::mouseRelease(finestra.get(), Qt::LeftButton, {}, punto(a), kRiposoMs);
            return;
        }
        premi(da);
        trascina(da, a);
        // The finger's rest must be real time: the velocity is read from the events' clock.
        QTest::qWait(kRiposoMs);
        rilascia(a);
    }

    std::unique_ptr<velplat::Router> router;
    std::unique_ptr<QWidget> finestra;
    velplat::RouterView* vista = nullptr;
};

struct Caso {
    const char* nome;
    Puntatore puntatore;
    int da;
    int a;
    QStringList pilaDopo;
    int indietroShell;
};

const QStringList kSoloPanoramica{QStringLiteral("/")};
const QStringList kConLogin{QStringLiteral("/"), QStringLiteral("/login")};

class BordiDelRitornoCasi : public BordiDelRitornoTest {
protected:
    void verifica(bool spinta, const std::vector<Caso>& casi)
    {
        int chiamate = 0;
        vl::indietroDellaShell() = [&chiamate] {
            ++chiamate;
            return true;
        };
        for (const Caso& caso : casi) {
            SCOPED_TRACE(caso.nome);
            prepara(spinta);
            chiamate = 0;
            scorri(caso.puntatore, caso.da, caso.a);
            ASSERT_TRUE(ferma());
            EXPECT_EQ(router->stack(), caso.pilaDopo);
            EXPECT_EQ(chiamate, caso.indietroShell);
            ASSERT_NE(vista->currentPage(), nullptr);
            EXPECT_TRUE(vista->currentPage()->isVisible());
        }
    }
};

TEST_F(BordiDelRitornoCasi, APushedPageGoesPastHalfTheWidthOrStays)
{
    verifica(true, {
        {"da sinistra oltre meta", Puntatore::Dito, 5, 260, kSoloPanoramica, 0},
        {"da sinistra prima di meta", Puntatore::Dito, 5, 150, kConLogin, 0},
        {"da destra oltre meta", Puntatore::Dito, kLarghezza - 5, 140, kSoloPanoramica, 0},
        {"da destra prima di meta", Puntatore::Dito, kLarghezza - 5, 250, kConLogin, 0},
        {"lontano dal bordo", Puntatore::Dito, 30, 330, kConLogin, 0},
        {"mouse dal bordo", Puntatore::Mouse, 5, 330, kConLogin, 0},
    });
}

TEST_F(BordiDelRitornoCasi, ASectionPageAsksTheShellToGoBackOnce)
{
    verifica(false, {
        {"lungo da sinistra", Puntatore::Dito, 5, 260, kSoloPanoramica, 1},
        {"lungo da destra", Puntatore::Dito, kLarghezza - 5, 150, kSoloPanoramica, 1},
        {"corto", Puntatore::Dito, 5, 100, kSoloPanoramica, 0},
        {"lontano dal bordo", Puntatore::Dito, 30, 330, kSoloPanoramica, 0},
        {"mouse", Puntatore::Mouse, 5, 260, kSoloPanoramica, 0},
    });
}

TEST_F(BordiDelRitornoTest, ThePageFollowsTheFingerWhileItDrags)
{
    prepara(true);
    premi(5);
    trascina(5, 105);
    EXPECT_TRUE(vista->userGestureInProgress());
    EXPECT_TRUE(vista->transitionRunning()) << "both pages are on screen";
    EXPECT_EQ(router->stack().size(), 2) << "nothing pops before the finger lifts";
    // The finger's rest must be real time: the velocity is read from the events' clock.
    QTest::qWait(kRiposoMs);
    rilascia(105);
    ASSERT_TRUE(ferma());
    EXPECT_EQ(router->stack().size(), 2);
}

TEST_F(BordiDelRitornoTest, WithoutAShellHandlerAPageThatCannotPopIgnoresTheSwipe)
{
    prepara(false);
    scorri(Puntatore::Dito, 5, 300);
    EXPECT_FALSE(vista->userGestureInProgress());
    EXPECT_EQ(router->stack(), QStringList{QStringLiteral("/")});
}

TEST_F(BordiDelRitornoTest, RemovingThePageMidGestureLeavesNoStuckGesture)
{
    prepara(true);
    premi(5);
    trascina(5, 150);
    ASSERT_TRUE(vista->userGestureInProgress());

    router->go(QStringLiteral("/finance"));
    EXPECT_TRUE(veltest::waitUntil([this] { return !vista->userGestureInProgress(); }));
    rilascia(150);
    EXPECT_EQ(router->stack(), QStringList{QStringLiteral("/finance")});

    // The next page can be swiped away as usual.
    velplat::Motion::setReducedMotion(true);
    router->push(QStringLiteral("/login"));
    velplat::Motion::setReducedMotion(false);
    EXPECT_TRUE(vista->popGestureEnabled());
    scorri(Puntatore::Dito, 5, 300);
    ASSERT_TRUE(ferma());
    EXPECT_EQ(router->stack(), QStringList{QStringLiteral("/finance")});
}

TEST_F(BordiDelRitornoTest, EveryRoutedScreenHasTheEdgesOnce)
{
    prepara(true);
    QWidget* pagina = vista->currentPage();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->objectName(), QStringLiteral("vl_pagina_login")) << "the screen itself stays the page";
    EXPECT_EQ(vl::paginaConRitorno(pagina), pagina);
    const auto bordi = pagina->findChildren<vl::BordiDelRitorno*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(bordi.size(), 1);
    EXPECT_EQ(bordi.front()->strisciaSinistra(), QRect(0, 0, 22, pagina->height()));
    EXPECT_EQ(bordi.front()->strisciaDestra(), QRect(pagina->width() - 22, 0, 22, pagina->height()));
    EXPECT_EQ(vl::paginaConRitorno(nullptr), nullptr);
}

} // namespace

} // namespace bordi_del_ritorno_test
