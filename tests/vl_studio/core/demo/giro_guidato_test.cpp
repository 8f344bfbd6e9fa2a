#include "vl_studio/core/demo/giro_guidato.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/segnali_giro.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <gtest/gtest.h>

#include <memory>

namespace giro_guidato_test {

namespace {

using vl::ComeLavori;
using vl::GiroGuidato;

QString q(const char* testo)
{
    return QString::fromUtf8(testo);
}

class GiroGuidatoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prefs = velplat::Preferences::inMemory();
        vl::DevicePreferences::setInstance(m_prefs.get());
        nuovoContenitore();
    }
    void TearDown() override
    {
        m_container.reset();
        vl::DevicePreferences::setInstance(nullptr);
        vl::ModalitaProva::setGiroAperto(false);
    }

    // A fresh start of the program: the tour is read again from the store.
    void nuovoContenitore()
    {
        m_container = std::make_unique<velplat::ProviderContainer>();
    }
    GiroGuidato& giro() { return m_container->readNotifier(vl::giroGuidatoProvider); }
    QString idCorrente() { return giro().corrente() ? giro().corrente()->id : QString(); }
    int indiceDi(const char* id, std::optional<ComeLavori> come = std::nullopt)
    {
        const auto tappe = vl::tappePer(come);
        for (size_t i = 0; i < tappe.size(); ++i) {
            if (tappe[i].id == q(id))
                return static_cast<int>(i);
        }
        return -1;
    }
    // Opens the tour at a step, as a visitor resuming it would.
    void apriA(const char* id)
    {
        m_prefs->setInt(vl::kPrefGiroTappa, indiceDi(id));
        nuovoContenitore();
        giro().inizia(false);
        ASSERT_EQ(idCorrente(), q(id));
    }

    std::unique_ptr<velplat::Preferences> m_prefs;
    std::unique_ptr<velplat::ProviderContainer> m_container;
};

TEST(TappeGiro, TheArtistStepIsThereOnlyForArtistsInAStudio)
{
    struct Caso {
        const char* nome;
        std::optional<ComeLavori> come;
        size_t lunghezza;
    };
    const Caso casi[] = {
        {"no answer yet", std::nullopt, 25},
        {"alone", ComeLavori::solo, 25},
        {"studio", ComeLavori::studio, 25},
        {"artist in a studio", ComeLavori::artistaInStudio, 26},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const auto tappe = vl::tappePer(caso.come);
        ASSERT_EQ(tappe.size(), caso.lunghezza);
        EXPECT_EQ(tappe.front().id, q("ciao"));
        EXPECT_EQ(tappe.back().id, q("fine"));
        for (size_t i = 0; i + 1 < tappe.size(); ++i) {
            if (tappe[i].id == q("finanza")) {
                EXPECT_EQ(tappe[i + 1].id, caso.lunghezza == 26 ? q("finanza_artista") : q("ricevuta"));
            }
        }
    }
    EXPECT_EQ(vl::tabellaGiro().size(), 26u);
}

TEST_F(GiroGuidatoTest, AFreshTourIsClosedAtTheFirstStep)
{
    EXPECT_EQ(giro().stato(), vl::StatoGiro{});
    EXPECT_FALSE(giro().corrente());
    giro().inizia(false);
    EXPECT_EQ(idCorrente(), q("ciao"));
    EXPECT_EQ(giro().corrente()->bottone, q("prova_guidata.t_iniziamo"));
    EXPECT_TRUE(vl::ModalitaProva::giroAperto());
}

TEST_F(GiroGuidatoTest, TheAnswerPicksTheStepsAndIsRemembered)
{
    giro().inizia(false);
    giro().avanti();
    ASSERT_EQ(giro().corrente()->tipo, vl::TipoTappa::domanda);
    giro().scegli(ComeLavori::artistaInStudio);
    EXPECT_EQ(idCorrente(), q("vai_conversazioni"));
    EXPECT_EQ(giro().tappe().size(), 26u);
    EXPECT_EQ(m_prefs->getString(vl::kPrefGiroCome), q("artistaInStudio"));
    EXPECT_EQ(m_prefs->getInt(vl::kPrefGiroTappa), 2);

    // After a restart the tour is closed but resumes where it was, with the answer.
    nuovoContenitore();
    EXPECT_FALSE(giro().stato().aperto);
    EXPECT_EQ(giro().stato().come, ComeLavori::artistaInStudio);
    giro().inizia(false);
    EXPECT_EQ(idCorrente(), q("vai_conversazioni"));
}

TEST_F(GiroGuidatoTest, BackStopsAtTheFirstStepWithoutStoringAnything)
{
    giro().indietro(); // closed: nothing
    EXPECT_FALSE(m_prefs->getInt(vl::kPrefGiroTappa));
    giro().inizia(false);
    m_prefs->clear();
    giro().indietro();
    EXPECT_EQ(idCorrente(), q("ciao"));
    EXPECT_FALSE(m_prefs->getInt(vl::kPrefGiroTappa));
    giro().avanti();
    giro().avanti();
    giro().indietro();
    EXPECT_EQ(idCorrente(), q("come_lavori"));
}

TEST_F(GiroGuidatoTest, FinishingClosesAndTheNextStartIsFromTheBeginning)
{
    apriA("fine");
    giro().avanti();
    EXPECT_FALSE(giro().stato().aperto);
    EXPECT_FALSE(vl::ModalitaProva::giroAperto());
    EXPECT_EQ(m_prefs->getInt(vl::kPrefGiroTappa), 0);
    giro().inizia(false);
    EXPECT_EQ(idCorrente(), q("ciao"));
}

TEST_F(GiroGuidatoTest, AStoredStepPastTheEndIsKeptUntilTheTourStartsAgain)
{
    m_prefs->setInt(vl::kPrefGiroTappa, 30);
    nuovoContenitore();
    EXPECT_EQ(giro().stato().tappa, 30);
    giro().avanti(); // closed: nothing moves
    EXPECT_EQ(giro().stato().tappa, 30);
    giro().inizia(false);
    EXPECT_EQ(idCorrente(), q("ciao"));
}

TEST_F(GiroGuidatoTest, StoppingKeepsTheStepAndNeverAgainForgetsIt)
{
    giro().inizia(false);
    giro().avanti();
    giro().scegli(ComeLavori::studio);
    veltest::waitOrThrow(giro().ferma());
    EXPECT_FALSE(giro().stato().aperto);
    EXPECT_EQ(giro().stato().tappa, 2);
    EXPECT_EQ(m_prefs->getInt(vl::kPrefGiroTappa), 2);

    veltest::waitOrThrow(giro().chiudiPerSempre());
    EXPECT_EQ(giro().stato(), (vl::StatoGiro{false, 0, std::nullopt, true}));
    EXPECT_EQ(m_prefs->getBool(vl::kPrefGiroChiuso), true);
    EXPECT_FALSE(m_prefs->getString(vl::kPrefGiroCome));

    // Starting over forgets the never-again choice.
    giro().inizia(true);
    EXPECT_EQ(giro().stato(), (vl::StatoGiro{true, 0, std::nullopt, false}));
    EXPECT_EQ(m_prefs->getBool(vl::kPrefGiroChiuso), false);
}

TEST_F(GiroGuidatoTest, OnlyTheSignalTheStepWaitsForMovesItOn)
{
    apriA("chiudi");
    vl::SegnaliGiro::manda(q("acconto_registrato"));
    vl::SegnaliGiro::manda(q("cliente_risponde"));
    // The tour hears signals through queued calls: delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(idCorrente(), q("chiudi"));

    vl::SegnaliGiro::manda(q("appuntamento_chiuso"));
    EXPECT_EQ(idCorrente(), q("chiudi")); // heard on a later turn, after the write that sent it
    ASSERT_TRUE(veltest::waitUntil([&] { return idCorrente() == q("finanza"); }));
    EXPECT_EQ(m_prefs->getInt(vl::kPrefGiroTappa), indiceDi("finanza"));
}

TEST_F(GiroGuidatoTest, ASignalWhileClosedIsIgnored)
{
    m_prefs->setInt(vl::kPrefGiroTappa, indiceDi("conferma_acconto"));
    nuovoContenitore();
    vl::SegnaliGiro::manda(q("acconto_registrato"));
    // The tour hears signals through queued calls: delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(giro().stato().tappa, indiceDi("conferma_acconto"));
}

} // namespace

} // namespace giro_guidato_test
