#include "vl_studio/shared/demo/popup_porta.h"
#include "vl_studio/shared/demo/striscia_prova.h"

#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"

#include "platform/async/delay.h"
#include "platform/routing/router.h"
#include "platform/routing/router_view.h"
#include "tests/support/task_wait.h"

#include <QLabel>
#include <QPointer>

#include <memory>
#include <vector>

namespace striscia_prova_test {

namespace {

using vl::ModalitaProva;
using vl::PortaProva;

// What the strip asked of the session and the router, in order.
struct Registro {
    std::vector<QString> passi;
};

QCoro::Task<> esciRegistrando(std::shared_ptr<Registro> registro)
{
    registro->passi.push_back(QStringLiteral("esci"));
    co_return;
}

class StrisciaProvaTest : public veltest::DialoghiTest {
protected:
    void SetUp() override
    {
        DialoghiTest::SetUp();
        registro = std::make_shared<Registro>();
        vl::UscitaProva uscita;
        uscita.esci = [r = registro]() { return esciRegistrando(r); };
        uscita.vai = [r = registro](const QString& location) { r->passi.push_back(QStringLiteral("vai ") + location); };
        pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("pagina"));
        striscia = new vl::StrisciaProva(pagina, uscita, root());
        striscia->setGeometry(0, 60, 1000, 600);
        striscia->show();
    }

    void TearDown() override
    {
        ModalitaProva::spegni();
        DialoghiTest::TearDown();
    }

    bool mostrato(const QString& chiave) const
    {
        auto* widget = find(chiave);
        return widget && widget->isVisible();
    }

    // Doors arrive as queued signals and a closed panel answers on a posted turn: delivers them
    // all, so what they lead to has happened.
    void lascia() { veltest::processPostedEvents(); }

    std::shared_ptr<Registro> registro;
    QWidget* pagina = nullptr;
    vl::StrisciaProva* striscia = nullptr;
};

TEST_F(StrisciaProvaTest, ShowsTheBarOnlyWhileTheDemoIsOn)
{
    EXPECT_EQ(striscia->barra(), nullptr);
    EXPECT_FALSE(mostrato(QStringLiteral("prova_striscia")));
    EXPECT_TRUE(pagina->isVisible());

    ModalitaProva::accendi();
    ASSERT_NE(waitFor(QStringLiteral("prova_striscia")), nullptr);
    EXPECT_TRUE(pagina->isVisible());
    EXPECT_GE(pagina->geometry().top(), striscia->barra()->height());

    ModalitaProva::spegni();
    EXPECT_TRUE(veltest::waitUntil([&] { return striscia->barra() == nullptr; }));
    EXPECT_EQ(find(QStringLiteral("prova_striscia")), nullptr);
    EXPECT_TRUE(pagina->isVisible());
    EXPECT_EQ(pagina->parentWidget(), striscia);
}

struct CasoTasto {
    bool dalTuoStudio;
    const char* tasto;
    const char* destinazione;
};

TEST_F(StrisciaProvaTest, EachButtonLeavesTheDemoThenGoesToItsPlace)
{
    const CasoTasto casi[] = {
        {false, "prova_entra", "/login"},
        {false, "prova_crea", "/login?crea=1"},
        {true, "prova_torna", "/"},
    };
    for (const CasoTasto& caso : casi) {
        SCOPED_TRACE(caso.tasto);
        registro->passi.clear();
        ModalitaProva::accendi();
        ModalitaProva::setDalTuoStudio(caso.dalTuoStudio);
        ASSERT_NE(waitFor(QStringLiteral("prova_striscia")), nullptr);
        ASSERT_TRUE(veltest::waitUntil([&] { return mostrato(QString::fromLatin1(caso.tasto)); }));
        // The user who came from their own studio has a single button.
        EXPECT_EQ(mostrato(QStringLiteral("prova_entra")), !caso.dalTuoStudio);
        EXPECT_EQ(mostrato(QStringLiteral("prova_crea")), !caso.dalTuoStudio);
        EXPECT_EQ(mostrato(QStringLiteral("prova_torna")), caso.dalTuoStudio);
        auto* testo = find(QStringLiteral("prova_striscia_testo"));
        ASSERT_NE(testo, nullptr);
        EXPECT_EQ(testo->accessibleName(), caso.dalTuoStudio ? QStringLiteral("prova_guidata.striscia_account")
                                                             : QStringLiteral("prova_studio.striscia"));

        click(QString::fromLatin1(caso.tasto));
        ASSERT_TRUE(veltest::waitUntil([&] { return registro->passi.size() == 2; }));
        EXPECT_EQ(registro->passi[0], QStringLiteral("esci"));
        EXPECT_EQ(registro->passi[1], QStringLiteral("vai ") + QString::fromLatin1(caso.destinazione));
        ModalitaProva::spegni();
        ASSERT_TRUE(veltest::waitUntil([&] { return striscia->barra() == nullptr; }));
    }
}

struct CasoPorta {
    PortaProva porta;
    const char* titolo;
    const char* tasto; // null: Escape
    bool esce;
};

TEST_F(StrisciaProvaTest, ADoorLeavesForRegistrationOnlyWhenTheVisitorChoosesToCreate)
{
    const CasoPorta casi[] = {
        {PortaProva::ai, "prova_studio.ai_titolo", "prova_porta_principale", true},
        {PortaProva::fuori, "prova_studio.fuori_titolo", "prova_porta_principale", true},
        {PortaProva::fuori, "prova_studio.fuori_titolo", "prova_porta_secondario", false},
        {PortaProva::primoCambio, "prova_studio.cambio_titolo", "prova_porta_principale", false},
        {PortaProva::primoCambio, "prova_studio.cambio_titolo", "prova_porta_secondario", true},
        {PortaProva::ai, "prova_studio.ai_titolo", nullptr, false},
    };
    ModalitaProva::accendi();
    ASSERT_NE(waitFor(QStringLiteral("prova_striscia")), nullptr);
    for (const CasoPorta& caso : casi) {
        SCOPED_TRACE(std::string(caso.titolo) + " " + (caso.tasto ? caso.tasto : "escape"));
        registro->passi.clear();
        ModalitaProva::apriPorta(caso.porta);
        auto* popup = waitFor(QStringLiteral("prova_porta"));
        ASSERT_NE(popup, nullptr);
        bool titolo = false;
        for (QLabel* label : popup->findChildren<QLabel*>())
            titolo = titolo || label->text() == QString::fromLatin1(caso.titolo);
        EXPECT_TRUE(titolo);
        EXPECT_TRUE(striscia->barra()->portaAperta());
        if (caso.tasto)
            click(QString::fromLatin1(caso.tasto));
        else
            pressEscape();
        ASSERT_TRUE(veltest::waitUntil([&] { return !striscia->barra()->portaAperta(); }));
        lascia();
        EXPECT_EQ(barriers(), 0);
        if (caso.esce) {
            ASSERT_EQ(registro->passi.size(), 2u);
            EXPECT_EQ(registro->passi[0], QStringLiteral("esci"));
            EXPECT_EQ(registro->passi[1], QStringLiteral("vai /login?crea=1"));
        } else {
            EXPECT_TRUE(registro->passi.empty());
        }
    }
}

TEST_F(StrisciaProvaTest, DoorsArrivingWhileOneIsOpenAreDropped)
{
    ModalitaProva::accendi();
    ASSERT_NE(waitFor(QStringLiteral("prova_striscia")), nullptr);
    ModalitaProva::apriPorta(PortaProva::ai);
    ModalitaProva::apriPorta(PortaProva::fuori);
    ASSERT_NE(waitFor(QStringLiteral("prova_porta")), nullptr);
    lascia();
    EXPECT_EQ(barriers(), 1);
    EXPECT_EQ(root()->findChildren<QWidget*>(QStringLiteral("prova_porta")).size(), 1);

    click(QStringLiteral("prova_porta_secondario"));
    ASSERT_TRUE(veltest::waitUntil([&] { return !striscia->barra()->portaAperta(); }));
    lascia();
    // The dropped door does not come back afterwards.
    EXPECT_EQ(barriers(), 0);
    EXPECT_TRUE(registro->passi.empty());
}

QCoro::Task<> esciTogliendo(std::shared_ptr<Registro> registro, QPointer<QWidget> striscia)
{
    registro->passi.push_back(QStringLiteral("esci"));
    // Leaving the demo removes the strip before the navigation happens.
    delete striscia.data();
    co_await velplat::delay(std::chrono::milliseconds(5));
}

TEST(EsciVerso, WithoutANavigationSeamTheRouterAroundTheStripIsTakenBeforeLeaving)
{
    const velplat::PageBuilder pagina = [](const velplat::RouteState& state) -> QWidget* {
        return new QLabel(state.location);
    };
    velplat::Router router(velplat::RouteTable({
        velplat::Route{.path = "/", .builder = pagina},
        velplat::Route{.path = "/login", .builder = pagina},
    }));
    QWidget window;
    auto* view = new velplat::RouterView(&router, &window);
    router.go(QStringLiteral("/"));
    auto* contesto = new QWidget(view);

    auto registro = std::make_shared<Registro>();
    vl::UscitaProva uscita;
    uscita.esci = [registro, contesto]() { return esciTogliendo(registro, contesto); };
    const auto esito =
        veltest::waitOrThrow(veltest::outcomeOf(vl::esciVerso(contesto, uscita, QStringLiteral("/login"))));
    EXPECT_FALSE(esito.error);
    EXPECT_EQ(registro->passi.size(), 1u);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/login"));
}

} // namespace

} // namespace striscia_prova_test
