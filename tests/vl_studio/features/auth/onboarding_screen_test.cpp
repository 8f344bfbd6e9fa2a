// The onboarding as a user goes through it: steps, checks, summary and the writes at the end.
#include "tests/vl_studio/features/auth/schermi_fixture.h"

#include "vl_studio/features/auth/onboarding_screen.h"

#include <QCheckBox>
#include <QComboBox>

namespace veltest {
namespace onboarding_screen_test {
namespace {

using OnboardingTest = SchermiTest;

struct Scrittura {
    QString metodo;
    QString percorso;
    nlohmann::ordered_json corpo;
};

// The back end as the screen sees it: records every write and fails the one asked.
struct FintoBackEnd {
    std::vector<Scrittura> scritture;
    int falliscePer = -1;
    int ricariche = 0;
    QStringList navigazioni;
};

QCoro::Task<> scriviFinto(std::shared_ptr<FintoBackEnd> f, Scrittura s)
{
    const int indice = static_cast<int>(f->scritture.size());
    f->scritture.push_back(s);
    if (indice == f->falliscePer)
        throw std::runtime_error("server unreachable");
    co_return;
}

vl::auth::PortaOnboarding portaOnboarding(std::shared_ptr<FintoBackEnd> f)
{
    vl::auth::PortaOnboarding p;
    p.scrivi = [f](QString metodo, QString percorso, nlohmann::ordered_json corpo) {
        return scriviFinto(f, Scrittura{metodo, percorso, corpo});
    };
    p.ricaricaStudio = [f] { ++f->ricariche; };
    p.naviga = [f](QString location) { f->navigazioni.append(location); };
    return p;
}

class OnboardingFlusso : public OnboardingTest {
protected:
    vl::auth::OnboardingScreen* apriOnboarding()
    {
        schermo = mostra(new vl::auth::OnboardingScreen(portaOnboarding(backEnd)));
        return schermo;
    }
    // Fills every required entry and walks to the summary.
    void finoAlRiepilogo()
    {
        scrivi(QStringLiteral("onb_whatsapp"), QStringLiteral("+39 333 1234567"));
        premi(QStringLiteral("onb_avanti"));
        scrivi(QStringLiteral("onb_nome"), QStringLiteral("Atelier Nord"));
        scrivi(QStringLiteral("onb_citta"), QStringLiteral("Torino"));
        scrivi(QStringLiteral("onb_telefono"), QStringLiteral("011555"));
        premi(QStringLiteral("onb_avanti"));
        scrivi(QStringLiteral("onb_prezzo_minimo"), QStringLiteral("abc"));
        scrivi(QStringLiteral("onb_tariffa_oraria"), QStringLiteral("120"));
        premi(QStringLiteral("onb_avanti"));
        ASSERT_EQ(schermo->passo(), 3);
    }
    QStringList valoriDelRiepilogo(int scheda) const
    {
        QStringList valori;
        if (auto* card = trova(QStringLiteral("onb_scheda_%1").arg(scheda)))
            for (auto* label : card->findChildren<QLabel*>(QStringLiteral("onb_valore")))
                valori.append(label->text());
        return valori;
    }

    std::shared_ptr<FintoBackEnd> backEnd = std::make_shared<FintoBackEnd>();
    QPointer<vl::auth::OnboardingScreen> schermo;
};

TEST_F(OnboardingFlusso, ARequiredEntryLeftEmptyKeepsTheStepAndSaysWhy)
{
    apriOnboarding();
    EXPECT_FALSE(trova(QStringLiteral("onb_indietro"))->isVisible());
    scrivi(QStringLiteral("onb_whatsapp"), QStringLiteral("   "));
    premi(QStringLiteral("onb_avanti"));
    EXPECT_EQ(schermo->passo(), 0);
    EXPECT_EQ(avviso(), t(QStringLiteral("testi.onb_err_whatsapp")));
    scrivi(QStringLiteral("onb_whatsapp"), QStringLiteral("333"));
    premi(QStringLiteral("onb_avanti"));
    EXPECT_EQ(schermo->passo(), 1);
    premi(QStringLiteral("onb_avanti"));
    EXPECT_EQ(schermo->passo(), 1);
    EXPECT_EQ(avviso(), t(QStringLiteral("testi.onb_err_nome")));
    EXPECT_TRUE(backEnd->scritture.empty());
}

TEST_F(OnboardingFlusso, TheIndicatorReopensOnlyCompletedStepsAndEntriesSurvive)
{
    apriOnboarding();
    finoAlRiepilogo();
    premi(QStringLiteral("onb_passo_2"));
    EXPECT_EQ(schermo->passo(), 1);
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("onb_nome"))->text(), QStringLiteral("Atelier Nord"));
    premi(QStringLiteral("onb_passo_4"));
    EXPECT_EQ(schermo->passo(), 1);
    premi(QStringLiteral("onb_indietro"));
    EXPECT_EQ(schermo->passo(), 0);
    EXPECT_EQ(trova<QLineEdit>(QStringLiteral("onb_whatsapp"))->text(), QStringLiteral("+39 333 1234567"));
}

TEST_F(OnboardingFlusso, TheSummaryShowsTheEntriesAsTypedInTheChosenCurrency)
{
    apriOnboarding();
    premi(QStringLiteral("onb_avanzate"));
    scrivi(QStringLiteral("onb_waba_id"), QStringLiteral(" 987 "));
    trova<QCheckBox>(QStringLiteral("onb_instagram_dm"))->click();
    scrivi(QStringLiteral("onb_whatsapp"), QStringLiteral("+39 333 1234567"));
    premi(QStringLiteral("onb_avanti"));
    scrivi(QStringLiteral("onb_nome"), QStringLiteral("Atelier Nord"));
    scrivi(QStringLiteral("onb_indirizzo"), QStringLiteral("   "));
    scrivi(QStringLiteral("onb_citta"), QStringLiteral("Torino"));
    scrivi(QStringLiteral("onb_telefono"), QStringLiteral("011555"));
    premi(QStringLiteral("onb_stile_Realism"));
    premi(QStringLiteral("onb_stile_Blackwork"));
    premi(QStringLiteral("onb_avanti"));
    scrivi(QStringLiteral("onb_prezzo_minimo"), QStringLiteral("abc"));
    scrivi(QStringLiteral("onb_tariffa_oraria"), QStringLiteral(" 120 "));
    scrivi(QStringLiteral("onb_finestra"), QStringLiteral("30"));
    trova<QComboBox>(QStringLiteral("onb_valuta"))->setCurrentText(QStringLiteral("USD"));
    premi(QStringLiteral("onb_avanti"));
    ASSERT_EQ(schermo->passo(), 3);
    EXPECT_EQ(valoriDelRiepilogo(0), (QStringList{QStringLiteral("+39 333 1234567"), QStringLiteral("987"),
                                                  t(QStringLiteral("testi.onb_attivo"))}));
    EXPECT_EQ(valoriDelRiepilogo(1), (QStringList{QStringLiteral("Atelier Nord"), QStringLiteral("Torino"),
                                                  QStringLiteral("011555"), QStringLiteral("Realism, Blackwork")}));
    EXPECT_EQ(valoriDelRiepilogo(2),
              (QStringList{QStringLiteral("abc USD"), QStringLiteral("120 USD"),
                           t(QStringLiteral("testi.onb_giorni"), {{QStringLiteral("n"), QStringLiteral("30")}})}));
}

TEST_F(OnboardingFlusso, FinishingWritesInOrderReloadsAndGoesToTheWelcome)
{
    apriOnboarding();
    premi(QStringLiteral("onb_avanzate"));
    scrivi(QStringLiteral("onb_waba_id"), QStringLiteral("987"));
    finoAlRiepilogo();
    EXPECT_EQ(trova<QAbstractButton>(QStringLiteral("onb_avanti"))->text(), t(QStringLiteral("testi.onb_apri_studio")));
    premi(QStringLiteral("onb_avanti"));
    ASSERT_TRUE(finche([&] { return !backEnd->navigazioni.isEmpty(); }));
    ASSERT_EQ(backEnd->scritture.size(), 3u);
    EXPECT_EQ(backEnd->scritture[0].metodo + QLatin1Char(' ') + backEnd->scritture[0].percorso, QStringLiteral("PATCH /studio/knowledge"));
    EXPECT_EQ(backEnd->scritture[0].corpo.at("pricing").at("minimum_eur"), nullptr);
    EXPECT_EQ(backEnd->scritture[1].metodo + QLatin1Char(' ') + backEnd->scritture[1].percorso, QStringLiteral("PATCH /studio"));
    EXPECT_EQ(backEnd->scritture[1].corpo.dump(), R"({"name":"Atelier Nord","config":{"wa_studio_number":"+39 333 1234567"}})");
    EXPECT_EQ(backEnd->scritture[2].metodo + QLatin1Char(' ') + backEnd->scritture[2].percorso, QStringLiteral("PUT /studio-channels/whatsapp"));
    EXPECT_EQ(backEnd->ricariche, 1);
    EXPECT_EQ(backEnd->navigazioni, QStringList{QStringLiteral("/benvenuto")});
}

TEST_F(OnboardingFlusso, AFailedWriteStopsTellsAndLetsTheUserSendAllAgain)
{
    backEnd->falliscePer = 1;
    apriOnboarding();
    finoAlRiepilogo();
    premi(QStringLiteral("onb_avanti"));
    ASSERT_TRUE(finche([&] { return !avviso().isEmpty() && !schermo->occupato(); }));
    EXPECT_EQ(backEnd->scritture.size(), 2u);
    EXPECT_TRUE(backEnd->navigazioni.isEmpty());
    EXPECT_EQ(backEnd->ricariche, 0);
    EXPECT_EQ(schermo->passo(), 3);
    EXPECT_TRUE(trova(QStringLiteral("onb_avanti"))->isEnabled());
    backEnd->falliscePer = -1;
    premi(QStringLiteral("onb_avanti"));
    ASSERT_TRUE(finche([&] { return !backEnd->navigazioni.isEmpty(); }));
    // No account id: two writes again, from the first.
    ASSERT_EQ(backEnd->scritture.size(), 4u);
    EXPECT_EQ(backEnd->scritture[2].percorso, QStringLiteral("/studio/knowledge"));
    EXPECT_EQ(backEnd->scritture[3].percorso, QStringLiteral("/studio"));
}

} // namespace
} // namespace onboarding_screen_test
} // namespace veltest
