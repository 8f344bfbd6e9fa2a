#include "vl_studio/shared/demo/giro_guidato_sopra.h"
#include "vl_studio/shared/demo/scheda_giro_guidato.h"

#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"

#include "platform/prefs/preferences.h"
#include "platform/routing/router.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace giro_guidato_sopra_test {

namespace {

using vl::ModalitaProva;

int indiceDi(const char* id)
{
    const auto tappe = vl::tappePer(std::nullopt);
    for (size_t i = 0; i < tappe.size(); ++i) {
        if (tappe[i].id == QLatin1String(id))
            return static_cast<int>(i);
    }
    return -1;
}

class GiroGuidatoSopraTest : public veltest::DialoghiTest {
protected:
    void SetUp() override
    {
        DialoghiTest::SetUp();
        m_prefs = velplat::Preferences::inMemory();
        vl::DevicePreferences::setInstance(m_prefs.get());
        container = std::make_unique<velplat::ProviderContainer>();
        const auto pagina = [](const velplat::RouteState&) -> QWidget* { return new QWidget; };
        router = std::make_unique<velplat::Router>(velplat::RouteTable({
            velplat::Route{.path = "/", .builder = pagina},
            velplat::Route{.path = "/conversations", .builder = pagina},
        }));
        ModalitaProva::accendi();
    }

    void TearDown() override
    {
        delete sopra;
        ModalitaProva::spegni();
        container.reset();
        vl::DevicePreferences::setInstance(nullptr);
        DialoghiTest::TearDown();
    }

    // The application: a side menu with the conversations entry, and a hidden copy of it.
    void costruisci()
    {
        auto* app = new QWidget;
        auto* colonna = new QVBoxLayout(app);
        nascosta = new QPushButton(QStringLiteral("hidden"));
        nascosta->setObjectName(QStringLiteral("menu_principale_voce_conversations"));
        nascosta->hide();
        colonna->addWidget(nascosta);
        voce = new QPushButton(QStringLiteral("Conversations"));
        voce->setObjectName(QStringLiteral("menu_principale_voce_conversations"));
        voce->setFixedSize(160, 36);
        QObject::connect(voce, &QPushButton::clicked, [this] { router->go(QStringLiteral("/conversations")); });
        colonna->addWidget(voce, 0, Qt::AlignLeft | Qt::AlignTop);
        colonna->addStretch(1);
        sopra = new vl::GiroGuidatoSopra(app, *container, router.get(), root());
        sopra->setGeometry(0, 0, 1000, 700);
        sopra->show();
    }

    // Opens the tour at a step, as a visitor resuming it.
    void apriA(const char* id)
    {
        m_prefs->setInt(vl::kPrefGiroTappa, indiceDi(id));
        costruisci();
        giro().inizia(false);
    }

    vl::GiroGuidato& giro() { return container->readNotifier(vl::giroGuidatoProvider); }
    QString idCorrente() { return giro().corrente() ? giro().corrente()->id : QString(); }
    QRect rettangoloVoce() const { return QRect(sopra->mapFromGlobal(voce->mapToGlobal(QPoint(0, 0))), voce->size()); }
    void tocca(QPoint inSopra) { QTest::mouseClick(root()->windowHandle(), Qt::LeftButton, {}, sopra->mapTo(root(), inSopra)); }
    // A tap moves the step on from a queued call after the tap's own work: delivers what is
    // posted, so a step that would move has moved.
    void lascia() { veltest::processPostedEvents(); }

    std::unique_ptr<velplat::Preferences> m_prefs;
    std::unique_ptr<velplat::ProviderContainer> container;
    std::unique_ptr<velplat::Router> router;
    vl::GiroGuidatoSopra* sopra = nullptr;
    QPushButton* voce = nullptr;
    QPushButton* nascosta = nullptr;
};

TEST_F(GiroGuidatoSopraTest, GoesToTheStepsPageAndVeilsAroundTheTarget)
{
    apriA("vai_conversazioni");
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/"));
    auto* velo = waitFor<vl::VeloConBuco>(QStringLiteral("giro_velo"));
    ASSERT_NE(velo, nullptr);
    ASSERT_TRUE(veltest::waitUntil([&] { return sopra->bersaglio().has_value(); }));
    // The visible copy wins over the hidden one.
    EXPECT_EQ(*sopra->bersaglio(), rettangoloVoce());
    ASSERT_TRUE(velo->buco().has_value());
    EXPECT_EQ(*velo->buco(), rettangoloVoce().adjusted(-6, -6, 6, 6));
    EXPECT_NE(waitFor(QStringLiteral("giro_fumetto_vai_conversazioni")), nullptr);
}

TEST_F(GiroGuidatoSopraTest, ATapOutsideTheHoleDoesNothingATapInsideMovesOnOnce)
{
    apriA("vai_conversazioni");
    ASSERT_TRUE(veltest::waitUntil([&] { return sopra->bersaglio().has_value(); }));
    int tocchi = 0;
    QObject::connect(voce, &QPushButton::clicked, [&] { ++tocchi; });

    tocca(QPoint(600, 400));
    lascia();
    EXPECT_EQ(idCorrente(), QStringLiteral("vai_conversazioni"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/"));

    // Inside the hole: the entry does its own work and the step moves on, once.
    tocca(rettangoloVoce().center());
    ASSERT_TRUE(veltest::waitUntil([&] { return idCorrente() != QStringLiteral("vai_conversazioni"); }));
    lascia();
    EXPECT_EQ(tocchi, 1);
    EXPECT_EQ(giro().stato().tappa, indiceDi("vai_conversazioni") + 1);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/conversations"));
}

TEST_F(GiroGuidatoSopraTest, ReachingTheArrivalPageMovesOn)
{
    apriA("vai_conversazioni");
    ASSERT_TRUE(veltest::waitUntil([&] { return sopra->bersaglio().has_value(); }));
    router->go(QStringLiteral("/conversations?x=1"));
    EXPECT_EQ(idCorrente(), QStringLiteral("cliente_scrive"));
}

TEST_F(GiroGuidatoSopraTest, SwitchingTheDemoOffClosesTheTour)
{
    apriA("vai_conversazioni");
    ASSERT_NE(waitFor(QStringLiteral("giro_velo")), nullptr);
    ModalitaProva::spegni();
    EXPECT_TRUE(veltest::waitUntil([&] { return !giro().stato().aperto; }));
    EXPECT_FALSE(find(QStringLiteral("giro_velo"))->isVisible());
    // The step is kept for a later resume.
    EXPECT_EQ(giro().stato().tappa, indiceDi("vai_conversazioni"));
}

TEST_F(GiroGuidatoSopraTest, TheResumeChoiceIsApplied)
{
    const struct {
        const char* tasto;
        bool aperto;
        int tappa;
        bool mai;
    } casi[] = {
        {"giro_riprendi", true, 3, false},
        {"giro_da_capo", true, 0, false},
        {"giro_chiudi_sempre", false, 0, true},
    };
    m_prefs->setInt(vl::kPrefGiroTappa, 3);
    costruisci();
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.tasto);
        m_prefs->setInt(vl::kPrefGiroTappa, 3);
        container->invalidate(vl::giroGuidatoProvider);
        ASSERT_EQ(giro().stato().tappa, 3);
        ModalitaProva::spegni(); // no narration pop-up opens over the answer
        auto fatto = avviaVuoto(sopra->dalMenu());
        ASSERT_NE(waitFor(QStringLiteral("giro_popup_riprendi")), nullptr);
        click(QString::fromLatin1(caso.tasto));
        ASSERT_TRUE(veltest::waitUntil([&] { return fatto->done; }));
        EXPECT_EQ(giro().stato().aperto, caso.aperto);
        EXPECT_EQ(giro().stato().tappa, caso.tappa);
        EXPECT_EQ(giro().stato().chiusoPerSempre, caso.mai);
        veltest::waitUntil([&] { return barriers() == 0; });
        ModalitaProva::accendi();
    }
}

TEST_F(GiroGuidatoSopraTest, TheTourCardHidesWhenPutOffOrNeverAgain)
{
    // In a list, as the dashboard places it.
    auto* elenco = new QWidget(root());
    auto* colonna = new QVBoxLayout(elenco);
    auto* scheda = new vl::SchedaGiroGuidato(*container, {});
    colonna->addWidget(scheda);
    colonna->addStretch(1);
    elenco->setGeometry(0, 0, 800, 400);
    elenco->show();
    EXPECT_TRUE(scheda->offerta());
    ASSERT_NE(waitFor(QStringLiteral("scheda_giro_guidato")), nullptr);

    QCoro::waitFor(giro().chiudiPerSempre());
    EXPECT_FALSE(scheda->offerta());
    EXPECT_FALSE(find(QStringLiteral("scheda_giro_guidato"))->isVisible());

    // Starting over brings it back until the visitor puts it off.
    giro().inizia(true);
    QCoro::waitFor(giro().ferma());
    EXPECT_TRUE(scheda->offerta());
    ASSERT_TRUE(veltest::waitUntil([&] { return find(QStringLiteral("scheda_giro_dopo"))->height() > 0 && scheda->height() > 40; }));
    click(QStringLiteral("scheda_giro_dopo"));
    EXPECT_FALSE(scheda->offerta());
    EXPECT_FALSE(find(QStringLiteral("scheda_giro_guidato"))->isVisible());
}

} // namespace

} // namespace giro_guidato_sopra_test
