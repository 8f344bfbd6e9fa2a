#include "vel_impronta/sign_in/impostazioni_impronta.h"
#include "vel_impronta/sign_in/servizio_impronta_accesso.h"

#include "platform/crypto/ed25519_key_pair.h"

#include "tests/support/task_wait.h"
#include "tests/vel_impronta/support/porta_di_prova.h"

#include <gtest/gtest.h>

namespace servizio_impronta_accesso_test {

namespace {

using velimp::ArgomentiAllinea;
using velimp::ChiaveImpronta;
using velimp::EsitoEntraImpronta;
using Json = nlohmann::ordered_json;

class ServizioTest : public ::testing::Test {
protected:
    ServizioTest()
        : m_servizio(m_archivio, m_porta, [this] { return m_ora; })
    {
    }

    static ArgomentiAllinea sessione(const QString& email = QStringLiteral("o@nord.it"),
                                     const QString& studio = QStringLiteral("nord"))
    {
        ArgomentiAllinea a;
        a.attivo = true;
        a.email = email;
        a.nome = QStringLiteral("Studio Nord");
        a.sessioneAdmin = true;
        a.studioId = studio;
        a.tipo = QStringLiteral("studio");
        a.token = QStringLiteral("tok");
        return a;
    }

    void allinea(ArgomentiAllinea a) { veltest::waitOrThrow(m_servizio.allinea(std::move(a))); }

    static ChiaveImpronta chiave(const QString& id, const QString& email, qint64 usato, const QString& studio = QStringLiteral("nord"))
    {
        const velplat::Ed25519KeyPair coppia = velplat::Ed25519KeyPair::generate();
        return ChiaveImpronta{id, QString::fromLatin1(coppia.seed().view().toByteArray().toBase64()), email, studio,
                              QString(), QStringLiteral("studio"), usato};
    }

    QStringList ids() const
    {
        QStringList out;
        for (const ChiaveImpronta& c : m_servizio.account())
            out << c.keyId;
        return out;
    }

    static QCoro::Task<bool> valore(bool v) { co_return v; }

    qint64 m_ora = 1000;
    std::shared_ptr<veltest::ArchivioDiProva> m_archivio = std::make_shared<veltest::ArchivioDiProva>();
    std::shared_ptr<veltest::PortaDiProva> m_porta = std::make_shared<veltest::PortaDiProva>();
    velimp::ServizioImprontaAccesso m_servizio;
};

TEST_F(ServizioTest, AlignmentRegistersAKeyWhosePublicKeyMatchesTheStoredSeed)
{
    allinea(sessione());
    ASSERT_EQ(m_porta->chiamate, QStringList{QStringLiteral("registra:tok")});
    ASSERT_EQ(ids(), QStringList{QStringLiteral("k1")});
    const ChiaveImpronta k = m_servizio.account().first();
    EXPECT_EQ(k.email, QStringLiteral("o@nord.it"));
    EXPECT_EQ(k.nome, QStringLiteral("Studio Nord"));
    EXPECT_EQ(k.usatoAt, 1000);
    EXPECT_EQ(k.seme.size(), 44);
    const velplat::Ed25519KeyPair coppia = velplat::Ed25519KeyPair::fromSeed(QByteArray::fromBase64(k.seme.toLatin1()));
    EXPECT_EQ(coppia.publicKey(), m_porta->pubbliche.at(QStringLiteral("k1")));
    EXPECT_EQ(velimp::daTesto(m_archivio->testo), m_servizio.account());
}

TEST_F(ServizioTest, ASameAccountInOtherLetterCaseIsRefreshedWithoutARequest)
{
    m_archivio->testo = velimp::inTesto({chiave(QStringLiteral("k9"), QStringLiteral("O@Nord.it"), 5, QStringLiteral("NORD"))});
    m_ora = 2000;
    ArgomentiAllinea a = sessione();
    a.tipo = QStringLiteral("scuola");
    allinea(a);
    EXPECT_TRUE(m_porta->chiamate.isEmpty());
    const ChiaveImpronta k = m_servizio.account().first();
    EXPECT_EQ(k.email, QStringLiteral("O@Nord.it"));
    EXPECT_EQ(k.studioId, QStringLiteral("NORD"));
    EXPECT_EQ(k.tipo, QStringLiteral("scuola"));
    EXPECT_EQ(k.nome, QStringLiteral("Studio Nord"));
    EXPECT_EQ(k.usatoAt, 2000);
}

TEST_F(ServizioTest, ASeventhAccountKeepsTheSixNewest)
{
    QList<ChiaveImpronta> sei;
    for (int i = 0; i < 6; ++i)
        sei << chiave(QStringLiteral("old%1").arg(i), QStringLiteral("a%1@x.it").arg(i), 100 + i);
    m_archivio->testo = velimp::inTesto(sei);
    allinea(sessione());
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("k1"), QStringLiteral("old5"), QStringLiteral("old4"),
                                  QStringLiteral("old3"), QStringLiteral("old2"), QStringLiteral("old1")}));
}

TEST_F(ServizioTest, RefusalsDecideWhetherTheAccountIsTriedAgain)
{
    struct Caso {
        const char* codice;
        bool riprovaDopoNuovoAccesso;
    };
    for (const Caso caso : {Caso{"impronta_non_per_super_admin", false}, Caso{"password_errata", true},
                            Caso{"prova_richiesta", true}}) {
        SCOPED_TRACE(caso.codice);
        auto porta = std::make_shared<veltest::PortaDiProva>();
        velimp::ServizioImprontaAccesso servizio(std::make_shared<veltest::ArchivioDiProva>(), porta);
        porta->rifiuta(QStringLiteral("registra"), QString::fromLatin1(caso.codice));
        veltest::waitOrThrow(servizio.allinea(sessione()));
        veltest::waitOrThrow(servizio.allinea(sessione()));
        EXPECT_EQ(porta->chiamate.size(), 1);
        // Signed out, then in again.
        ArgomentiAllinea fuori = sessione();
        fuori.sessioneAdmin = false;
        veltest::waitOrThrow(servizio.allinea(fuori));
        porta->fallimenti.clear();
        veltest::waitOrThrow(servizio.allinea(sessione()));
        EXPECT_EQ(porta->chiamate.size(), caso.riprovaDopoNuovoAccesso ? 2 : 1);
        EXPECT_EQ(servizio.account().size(), caso.riprovaDopoNuovoAccesso ? 1 : 0);
    }
}

TEST_F(ServizioTest, TurningQuickLoginOffRemovesOnlyTheSignedInAccountsKeysOnTheBackEnd)
{
    m_archivio->testo = velimp::inTesto({chiave(QStringLiteral("a"), QStringLiteral("o@nord.it"), 3),
                                         chiave(QStringLiteral("b"), QStringLiteral("altro@x.it"), 2),
                                         chiave(QStringLiteral("c"), QStringLiteral("terzo@x.it"), 1)});
    ArgomentiAllinea spento = sessione();
    spento.attivo = false;
    allinea(spento);
    EXPECT_EQ(m_porta->chiamate, QStringList{QStringLiteral("togli:a:tok")});
    EXPECT_TRUE(m_servizio.account().isEmpty());
    // Deleted, not written as an empty list.
    EXPECT_FALSE(m_archivio->testo.has_value());
    EXPECT_EQ(m_archivio->cancellazioni, 1);
}

TEST_F(ServizioTest, TurningOffWithoutAnAdminSessionOnlyForgetsLocally)
{
    m_archivio->testo = velimp::inTesto({chiave(QStringLiteral("a"), QStringLiteral("o@nord.it"), 3)});
    ArgomentiAllinea spento = sessione();
    spento.attivo = false;
    spento.sessioneAdmin = false;
    allinea(spento);
    EXPECT_TRUE(m_porta->chiamate.isEmpty());
    EXPECT_TRUE(m_servizio.account().isEmpty());
}

TEST_F(ServizioTest, QuickSignInSignsTheChallengeAndMovesTheKeyToTheTop)
{
    const ChiaveImpronta vecchia = chiave(QStringLiteral("a"), QStringLiteral("o@nord.it"), 1);
    m_archivio->testo = velimp::inTesto({chiave(QStringLiteral("b"), QStringLiteral("b@x.it"), 50), vecchia});
    m_ora = 9000;
    Json ricevuta;
    velimp::ServizioImprontaAccesso::Accedi accedi = [&ricevuta](Json risposta) -> QCoro::Task<bool> {
        ricevuta = risposta;
        return valore(true);
    };
    velimp::ServizioImprontaAccesso::Conferma si = [] { return valore(true); };
    const EsitoEntraImpronta esito = veltest::waitOrThrow(m_servizio.entra(QStringLiteral("a"), si, accedi));
    EXPECT_EQ(esito, EsitoEntraImpronta::entrato);
    EXPECT_EQ(ricevuta.value("token", ""), "tok-q");
    const QByteArray pubblica =
        velplat::Ed25519KeyPair::fromSeed(QByteArray::fromBase64(vecchia.seme.toLatin1())).publicKey();
    EXPECT_TRUE(velplat::ed25519Verify(pubblica, velimp::testoDaFirmareImpronta(QStringLiteral("a"), m_porta->ultimaSfida),
                                       QByteArray::fromBase64(m_porta->ultimaFirma.toLatin1())));
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(m_servizio.account().first().usatoAt, 9000);
}

TEST_F(ServizioTest, QuickSignInOutcomes)
{
    struct Caso {
        const char* nome;
        bool confermato;
        const char* operazione; // which call fails, or ""
        const char* codice;
        bool accesso;
        EsitoEntraImpronta atteso;
        QStringList chiamate;
        bool chiaveResta;
    };
    const Caso casi[] = {
        {"cancelled prompt", false, "", "", true, EsitoEntraImpronta::annullato, {}, true},
        {"unknown key", true, "sfida", "key_unknown", true, EsitoEntraImpronta::chiaveTolta, {"sfida:a"}, false},
        {"super admin", true, "entra", "impronta_non_per_super_admin", true, EsitoEntraImpronta::chiaveTolta,
         {"sfida:a", "entra:a"}, false},
        {"network", true, "sfida", "http_0", true, EsitoEntraImpronta::errore, {"sfida:a"}, true},
        {"session refused", true, "", "", false, EsitoEntraImpronta::errore, {"sfida:a", "entra:a"}, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto archivio = std::make_shared<veltest::ArchivioDiProva>();
        auto porta = std::make_shared<veltest::PortaDiProva>();
        archivio->testo = velimp::inTesto({chiave(QStringLiteral("a"), QStringLiteral("o@nord.it"), 1)});
        if (*caso.operazione)
            porta->rifiuta(QString::fromLatin1(caso.operazione), QString::fromLatin1(caso.codice));
        velimp::ServizioImprontaAccesso servizio(archivio, porta);
        const bool confermato = caso.confermato;
        const bool accesso = caso.accesso;
        velimp::ServizioImprontaAccesso::Conferma conferma = [confermato] { return valore(confermato); };
        velimp::ServizioImprontaAccesso::Accedi accedi = [accesso](Json) { return valore(accesso); };
        EXPECT_EQ(veltest::waitOrThrow(servizio.entra(QStringLiteral("a"), conferma, accedi)), caso.atteso);
        EXPECT_EQ(porta->chiamate, caso.chiamate);
        EXPECT_EQ(servizio.account().size(), caso.chiaveResta ? 1 : 0);
        EXPECT_EQ(velimp::daTesto(archivio->testo).size(), caso.chiaveResta ? 1 : 0);
    }
}

TEST_F(ServizioTest, AMissingKeyIsGoneWithoutAsking)
{
    bool chiesto = false;
    velimp::ServizioImprontaAccesso::Conferma conferma = [&chiesto] {
        chiesto = true;
        return valore(true);
    };
    velimp::ServizioImprontaAccesso::Accedi accedi = [](Json) { return valore(true); };
    EXPECT_EQ(veltest::waitOrThrow(m_servizio.entra(QStringLiteral("nessuna"), conferma, accedi)),
              EsitoEntraImpronta::chiaveTolta);
    EXPECT_FALSE(chiesto);
}

TEST_F(ServizioTest, ForgettingSendsNothingAndKeepsTheListWhenTheArchiveFails)
{
    m_archivio->testo = velimp::inTesto({chiave(QStringLiteral("a"), QStringLiteral("o@nord.it"), 2),
                                         chiave(QStringLiteral("b"), QStringLiteral("b@x.it"), 1)});
    veltest::waitOrThrow(m_servizio.carica());
    m_archivio->scritturaFallisce = true;
    veltest::waitOrThrow(m_servizio.dimentica(QStringLiteral("a")));
    EXPECT_EQ(ids(), QStringList{QStringLiteral("b")});
    EXPECT_TRUE(m_porta->chiamate.isEmpty());
    // The archive still holds both: the change lives in memory until the next store.
    EXPECT_EQ(velimp::daTesto(m_archivio->testo).size(), 2);
}

} // namespace

} // namespace servizio_impronta_accesso_test
