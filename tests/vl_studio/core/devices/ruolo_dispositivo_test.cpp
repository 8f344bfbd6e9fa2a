#include "vl_studio/core/devices/guardia_revoca.h"
#include "vl_studio/core/devices/ruolo_dispositivo.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace ruolo_dispositivo_test {

using namespace vl;

namespace {

class MemoriaDiProva final : public MemoriaRuolo {
public:
    std::optional<QString> salvato;
    bool guasta = false;
    QCoro::Task<std::optional<RuoloDispositivo>> leggi() override
    {
        if (guasta)
            throw std::runtime_error("prefs");
        if (!salvato)
            co_return std::nullopt;
        co_return ruoloDaValore(*salvato);
    }
    QCoro::Task<> scrivi(RuoloDispositivo ruolo) override
    {
        salvato = nomeDi(ruolo);
        co_return;
    }
};

class AzioniDiProva final : public AzioniCollegamentoDispositivo {
public:
    int chiamate = 0;
    EsitoArruolamento esito;
    QCoro::Task<EsitoArruolamento> arruola(QString) override
    {
        ++chiamate;
        co_return esito;
    }
};

struct Banco {
    std::shared_ptr<MemoriaDiProva> memoria = std::make_shared<MemoriaDiProva>();
    std::shared_ptr<AzioniDiProva> azioni = std::make_shared<AzioniDiProva>();
    velplat::NotifierProvider<RuoloNotifier> provider{QStringLiteral("ruolo_prova"), [this] {
        return std::make_unique<RuoloNotifier>(memoria, [this] { return azioni; });
    }};
    velplat::ProviderContainer container;

    VistaRuolo vista() { return container.read(provider); }
    RuoloNotifier& notifier() { return container.readNotifier(provider); }
    // Waits for the first reading and, when it asks, for the enrolment it starts.
    void attendi()
    {
        vista();
        ASSERT_TRUE(veltest::waitUntil([&] { return notifier().pronto(); }));
        QCoreApplication::processEvents();
    }
};

EsitoArruolamento esito(StatoDispositivo stato, std::optional<bool> principale, bool genesi, const char* collegato)
{
    EsitoArruolamento fatto;
    fatto.stato = stato;
    fatto.principale = principale;
    fatto.genesi = genesi;
    fatto.collegatoCon = QString::fromLatin1(collegato);
    return fatto;
}

RigaRoster riga(const char* id, StatoDispositivo stato, bool scaduta = false, const char* impronta = "")
{
    RigaRoster fatta;
    fatta.deviceId = QString::fromLatin1(id);
    fatta.stato = stato;
    fatta.scaduta = scaduta;
    fatta.impronta = QString::fromLatin1(impronta);
    return fatta;
}

} // namespace

TEST(RuoloDispositivo, RoleFromAnEnrolmentAnswer)
{
    using S = StatoDispositivo;
    using R = RuoloDispositivo;
    struct Caso {
        EsitoArruolamento esito;
        R atteso;
    };
    const Caso casi[] = {
        {esito(S::active, std::nullopt, false, "cloud"), R::compagno},
        {esito(S::active, std::nullopt, false, ""), R::collegato},
        {esito(S::pending, std::nullopt, false, ""), R::nonCollegato},
        {esito(S::pending, false, true, ""), R::principale},
        {esito(S::active, false, false, "invito"), R::compagno},
        {esito(S::active, false, true, ""), R::collegato},
        {esito(S::pending, true, false, ""), R::principale},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(ruoloDaLettura(caso.esito), caso.atteso) << nomeDi(caso.atteso).toStdString();
}

TEST(RuoloDispositivo, ARememberedRoleOtherThanNotLinkedAsksNobody)
{
    Banco banco;
    banco.memoria->salvato = QStringLiteral("principale");
    EXPECT_EQ(banco.vista(), (VistaRuolo{RuoloDispositivo::nonCollegato, false, false}));
    banco.attendi();
    EXPECT_EQ(banco.vista(), (VistaRuolo{RuoloDispositivo::principale, true, true}));
    EXPECT_EQ(banco.azioni->chiamate, 0);
}

TEST(RuoloDispositivo, NothingOrNotLinkedRememberedAsksTheBackEndOnce)
{
    const std::optional<QString> ricordati[] = {std::nullopt, QStringLiteral("nonCollegato"), QStringLiteral("boh")};
    for (const auto& ricordato : ricordati) {
        Banco banco;
        banco.memoria->salvato = ricordato;
        banco.azioni->esito = esito(StatoDispositivo::active, std::nullopt, false, "");
        banco.attendi();
        ASSERT_TRUE(veltest::waitUntil([&] { return banco.vista().noto && banco.vista().ruolo != RuoloDispositivo::nonCollegato; }));
        EXPECT_EQ(banco.vista(), (VistaRuolo{RuoloDispositivo::collegato, true, true}));
        EXPECT_EQ(banco.memoria->salvato, QStringLiteral("collegato"));
        veltest::waitOrThrow(banco.notifier().rileggi());
        EXPECT_EQ(banco.azioni->chiamate, 1);
    }
}

TEST(RuoloDispositivo, AFailingPreferenceStillLoadsAndAsks)
{
    Banco banco;
    banco.memoria->guasta = true;
    banco.azioni->esito = esito(StatoDispositivo::pending, std::nullopt, false, "");
    banco.attendi();
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.vista().noto; }));
    EXPECT_EQ(banco.vista(), (VistaRuolo{RuoloDispositivo::nonCollegato, true, true}));
    EXPECT_EQ(banco.azioni->chiamate, 1);
}

TEST(RuoloDispositivo, DeclarationsOnlyMoveIntoOrOutOfPrincipal)
{
    Banco banco;
    banco.memoria->salvato = QStringLiteral("principale");
    banco.attendi();
    struct Passo {
        std::optional<bool> dichiarazione;
        RuoloDispositivo atteso;
    };
    const Passo passi[] = {
        {true, RuoloDispositivo::principale},     {std::nullopt, RuoloDispositivo::principale},
        {false, RuoloDispositivo::collegato},     {false, RuoloDispositivo::collegato},
        {true, RuoloDispositivo::principale},
    };
    for (const Passo& passo : passi) {
        banco.notifier().daDichiarazione(passo.dichiarazione);
        EXPECT_EQ(banco.vista().ruolo, passo.atteso);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(banco.memoria->salvato, QStringLiteral("principale"));
}

TEST(GuardiaRevoca, DecisionsFollowWhoIsLeftAndWhoIsRevoked)
{
    using S = StatoDispositivo;
    using A = AvvisoRevoca;
    using L = LivelloConferma;
    struct Caso {
        const char* nome;
        RigaRoster bersaglio;
        QList<RigaRoster> roster;
        bool consentita;
        L livello;
        QList<A> avvisi;
    };
    const RigaRoster mio = riga("me", S::active);
    const RigaRoster altro = riga("other", S::active);
    const Caso casi[] = {
        {"another device, two trusted left", altro, {mio, altro, riga("third", S::active)}, true, L::improntaRicopiata,
         {A::perdeAccesso}},
        {"this device", mio, {mio, altro}, true, L::improntaEParola, {A::perdeAccesso, A::questoDispositivo}},
        {"pending, the others expired", riga("p", S::pending), {riga("p", S::pending), riga("x", S::active, true)},
         true, L::improntaEParola, {A::perdeAccesso, A::nessunFidatoRimasto, A::arruolamentoInAttesa}},
        {"already revoked", riga("r", S::revoked), {mio}, false, L::improntaRicopiata, {}},
    };
    for (const Caso& caso : casi) {
        const DecisioneRevoca decisione = decidiRevoca(caso.bersaglio, QStringLiteral(" me "), caso.roster);
        EXPECT_EQ(decisione.consentita, caso.consentita) << caso.nome;
        EXPECT_EQ(decisione.livello, caso.livello) << caso.nome;
        EXPECT_EQ(decisione.avvisi, caso.avvisi) << caso.nome;
    }
}

TEST(GuardiaRevoca, TheCodeToCopyAndItsConfirmation)
{
    EXPECT_EQ(codiceDaRicopiarePer(riga("x", StatoDispositivo::active, false, " 12ab  77cd 9f3a ")), QStringLiteral("9F3A"));
    EXPECT_EQ(codiceDaRicopiarePer(riga("ab12", StatoDispositivo::active)), QStringLiteral("AB12"));
    EXPECT_EQ(codiceDaRicopiarePer(riga("abc", StatoDispositivo::active)), QStringLiteral("ABC"));
    EXPECT_EQ(codiceDaRicopiarePer(riga("0123456789", StatoDispositivo::active)), QStringLiteral("6789"));

    const RigaRoster bersaglio = riga("other", StatoDispositivo::active, false, "1111 9F3A");
    const RigaRoster terzo = riga("third", StatoDispositivo::active);
    const DecisioneRevoca semplice = decidiRevoca(bersaglio, QStringLiteral("me"), {bersaglio, terzo});
    ASSERT_EQ(semplice.livello, LivelloConferma::improntaRicopiata);
    EXPECT_TRUE(revocaConfermata(semplice, QStringLiteral("9f3a "), QString()));
    EXPECT_FALSE(revocaConfermata(semplice, QStringLiteral("9f3b"), QString()));

    const DecisioneRevoca forte = decidiRevoca(bersaglio, QStringLiteral("other"), {bersaglio, terzo});
    ASSERT_EQ(forte.livello, LivelloConferma::improntaEParola);
    EXPECT_TRUE(revocaConfermata(forte, QStringLiteral("9F3A"), QStringLiteral(" REVOKE ")));
    EXPECT_FALSE(revocaConfermata(forte, QStringLiteral("9F3A"), QStringLiteral("revoca")));
    EXPECT_FALSE(revocaConfermata(decidiRevoca(riga("r", StatoDispositivo::revoked), QString(), {}), QStringLiteral("R"),
                                  QStringLiteral("revoke")));
}

} // namespace ruolo_dispositivo_test
