#include "vl_studio/core/realtime/eco_proprio.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/realtime/sezioni_tempo_reale.h"

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/api/origine_scrittura.h"
#include "vl_studio/core/auth/auth_provider.h"

#include "platform/state/provider_container.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace sezioni_tempo_reale_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

const vl::IstanteLocale kT = vl::IstanteLocale(std::chrono::milliseconds(1'600'000'000'000));

class CicloFinto final : public vl::CicloDiVita {
public:
    explicit CicloFinto(vl::StatoApp stato)
        : m_stato(stato)
    {
    }
    vl::StatoApp stato() const override { return m_stato; }
    void vai(vl::StatoApp stato)
    {
        m_stato = stato;
        Q_EMIT cambiato(stato);
    }

private:
    vl::StatoApp m_stato;
};

// Counts the reloads of every section.
struct Conteggi {
    std::shared_ptr<std::map<QString, int>> volte = std::make_shared<std::map<QString, int>>();

    std::shared_ptr<const vl::AzioniSezioni> azioni() const
    {
        auto azioni = std::make_shared<vl::AzioniSezioni>();
        for (const QString& sezione : vl::sezioniTempoReale())
            azioni->azioni.insert(sezione, [volte = volte, sezione](velplat::ProviderContainer&) { ++(*volte)[sezione]; });
        return azioni;
    }
    int totale() const
    {
        int somma = 0;
        for (const auto& [sezione, n] : *volte)
            somma += n;
        return somma;
    }
    std::map<QString, int> tutte(int n) const
    {
        std::map<QString, int> attese;
        for (const QString& sezione : vl::sezioniTempoReale())
            attese[sezione] = n;
        return attese;
    }
};

struct Banco {
    explicit Banco(vl::StatoApp stato = vl::StatoApp::resumed, std::chrono::milliseconds sondaggio = 1h)
        : ciclo(stato)
    {
        vl::RinfrescoSezioni::Opzioni opzioni;
        opzioni.sondaggio = sondaggio;
        opzioni.finestra = 30ms;
        opzioni.ciclo = &ciclo;
        opzioni.orologio = [adesso = adesso]() { return *adesso; };
        rinfresco = std::make_unique<vl::RinfrescoSezioni>(container, conteggi.azioni(), eventi, opzioni);
    }

    void emetti(const char* tipo, Json data) { eventi.emetti(vl::WsEvent{QString::fromUtf8(tipo), std::move(data)}); }
    bool fermo() { return veltest::waitUntil([&] { return !rinfresco->haRicarichePendenti(); }); }

    CicloFinto ciclo;
    velplat::ProviderContainer container;
    vl::WsEventStream eventi;
    Conteggi conteggi;
    std::shared_ptr<vl::IstanteLocale> adesso = std::make_shared<vl::IstanteLocale>(kT);
    std::unique_ptr<vl::RinfrescoSezioni> rinfresco;
};

TEST(SezioniTempoReale, TheCatchUpReloadsWhatItNames)
{
    struct Case {
        const char* nome;
        Json data;
        std::vector<QString> attese;
    };
    const std::vector<QString> tutte = {"appuntamenti", "magazzino", "consenso", "agente", "canali", "finanza", "studio"};
    const Case cases[] = {
        {"everything", vl::inPariTutto(), tutte},
        {"only inventory", Json{{"tutto", false}, {"sezioni", {"magazzino"}}}, {"magazzino"}},
        {"partial without a list", Json{{"tutto", false}}, tutte},
        {"an unknown name", Json{{"tutto", false}, {"sezioni", {"panoramica"}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        Banco banco;
        banco.emetti("ws:in_pari", c.data);
        ASSERT_TRUE(veltest::waitUntil([&] { return banco.conteggi.totale() == int(c.attese.size()); }));
        ASSERT_TRUE(banco.fermo());
        std::map<QString, int> attese;
        for (const QString& sezione : c.attese)
            attese[sezione] = 1;
        EXPECT_EQ(*banco.conteggi.volte, attese);
    }
}

TEST(SezioniTempoReale, ASectionChangeReloadsItUnlessItIsTheEchoOfAnOwnRefresh)
{
    const std::string nostra = vl::origineDiQuestoAvvio().toStdString();
    struct Case {
        const char* nome;
        Json data;
        std::chrono::milliseconds dopoIlRinfresco;
        std::map<QString, int> attese;
    };
    const Case cases[] = {
        {"own echo of appointments within 3 s", Json{{"sezione", "appuntamenti"}, {"origine", nostra}}, 1000ms, {}},
        {"own echo of appointments after 3 s", Json{{"sezione", "appuntamenti"}, {"origine", nostra}}, 3000ms,
         {{"appuntamenti", 1}}},
        {"another device's write", Json{{"sezione", "appuntamenti"}, {"origine", "zzzzzzzz"}}, 1000ms,
         {{"appuntamenti", 1}}},
        {"own write of a section never refreshed here", Json{{"sezione", "studio"}, {"origine", nostra}}, 1000ms,
         {{"studio", 1}}},
        {"the overview is not a section", Json{{"sezione", "panoramica"}}, 1000ms, {}},
        {"no section", Json::object(), 1000ms, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        Banco banco;
        vl::segnaRinfrescoProprio(kT);
        *banco.adesso = kT + c.dopoIlRinfresco;
        banco.emetti("sezione:cambiata", c.data);
        // An event after it proves the first one was handled.
        banco.emetti("sezione:cambiata", Json{{"sezione", "canali"}});
        ASSERT_TRUE(veltest::waitUntil([&] { return banco.conteggi.volte->count(QStringLiteral("canali")) == 1; }));
        ASSERT_TRUE(banco.fermo());
        banco.conteggi.volte->erase(QStringLiteral("canali"));
        EXPECT_EQ(*banco.conteggi.volte, c.attese);
    }
}

TEST(SezioniTempoReale, ABurstOfEventsGivesOneReload)
{
    Banco banco;
    for (int i = 0; i < 10; ++i)
        banco.emetti("sezione:cambiata", Json{{"sezione", "magazzino"}});
    banco.emetti("ws:in_pari", Json{{"tutto", false}, {"sezioni", {"magazzino", "consenso"}}});
    banco.emetti("chat:message", Json{{"type", "chat:message"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.conteggi.totale() >= 2; }));
    ASSERT_TRUE(banco.fermo());
    EXPECT_EQ(*banco.conteggi.volte, (std::map<QString, int>{{"magazzino", 1}, {"consenso", 1}}));

    // A later burst is a new reload.
    banco.emetti("sezione:cambiata", Json{{"sezione", "magazzino"}});
    banco.emetti("sezione:cambiata", Json{{"sezione", "magazzino"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return (*banco.conteggi.volte)[QStringLiteral("magazzino")] == 2; }));
    ASSERT_TRUE(banco.fermo());
    EXPECT_EQ((*banco.conteggi.volte)[QStringLiteral("magazzino")], 2);
}

TEST(SezioniTempoReale, TheFallbackPollReloadsAllButFinanceOnlyInTheForeground)
{
    Banco banco(vl::StatoApp::hidden, 20ms);
    // In the background nothing is scheduled at all.
    EXPECT_FALSE(veltest::waitUntil([&] { return banco.conteggi.totale() > 0; }, 200ms));
    banco.ciclo.vai(vl::StatoApp::resumed);
    ASSERT_TRUE(veltest::waitUntil([&] { return (*banco.conteggi.volte)[QStringLiteral("studio")] >= 2; }));
    banco.ciclo.vai(vl::StatoApp::hidden);
    ASSERT_TRUE(banco.fermo());
    EXPECT_EQ(banco.conteggi.volte->count(QStringLiteral("finanza")), 0u);
    for (const QString& sezione : vl::sezioniTempoReale()) {
        if (sezione != QStringLiteral("finanza")) {
            EXPECT_GE((*banco.conteggi.volte)[sezione], 2) << sezione.toStdString();
        }
    }
}

TEST(SezioniTempoReale, StopEndsEverything)
{
    Banco banco(vl::StatoApp::resumed, 20ms);
    banco.rinfresco->ferma();
    banco.emetti("ws:in_pari", vl::inPariTutto());
    EXPECT_FALSE(veltest::waitUntil([&] { return banco.conteggi.totale() > 0; }, 200ms));
}

class AuthFinta final : public vl::AuthNotifier {
public:
    explicit AuthFinta(vl::AuthState stato)
        : m_stato(std::move(stato))
    {
    }
    vl::AuthState build(velplat::Ref&) override { return m_stato; }

private:
    vl::AuthState m_stato;
};

TEST(SezioniTempoReale, TheProviderRunsOnlyForASignedInStudio)
{
    struct Case {
        const char* nome;
        bool dentro;
        vl::AuthRole ruolo;
        bool attivo;
    };
    const Case cases[] = {
        {"studio", true, vl::AuthRole::admin, true},
        {"artist", true, vl::AuthRole::artist, false},
        {"signed out", false, vl::AuthRole::none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        vl::AuthState stato;
        stato.isAuthenticated = c.dentro;
        stato.role = c.ruolo;
        Conteggi conteggi;
        auto service = std::make_shared<vl::WsService>(std::make_shared<vl::ApiClient>());
        velplat::ProviderContainer container({
            vl::authProvider.overrideWith([stato] { return std::make_unique<AuthFinta>(stato); }),
            vl::wsServiceProvider.overrideWithValue(service),
            vl::azioniSezioniProvider.overrideWithValue(conteggi.azioni()),
        });
        auto sub = container.listen(vl::sezioniTempoRealeProvider, [](const auto*, const auto&) {});
        const auto rinfresco = container.read(vl::sezioniTempoRealeProvider);
        EXPECT_EQ(rinfresco != nullptr, c.attivo);
        service->events().emetti(vl::WsEvent{QStringLiteral("sezione:cambiata"), Json{{"sezione", "studio"}}});
        EXPECT_EQ(veltest::waitUntil([&] { return conteggi.totale() == 1; }, c.attivo ? 5000ms : 300ms), c.attivo);
    }
}

} // namespace

} // namespace sezioni_tempo_reale_test
