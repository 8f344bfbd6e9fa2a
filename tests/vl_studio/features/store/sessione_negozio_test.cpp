// The shop session: its opening from the stored token, the three ways in, the operations of a
// signed-in shop, logout, and an opening that ends after a newer sign-in.
#include "tests/vl_studio/features/store/negozio_fixture.h"

#include "platform/http/http_failure.h"

#include <QTest>

namespace veltest {
namespace sessione_negozio_test {
namespace {

using Json = nlohmann::ordered_json;

const std::string kIo = "GET /dash/negozio/io";
const char* kDatiAghi = R"({"ok":true,"negozio":{"nome":"Aghi","valuta":"EUR"},"cosa_manca":["iban"]})";

using SessioneNegozioTest = NegozioTest;

TEST_F(SessioneNegozioTest, TheOpeningChecksTheStoredTokenAndKeepsItUnlessRefused)
{
    const struct {
        const char* name;
        std::optional<QString> salvato;
        std::optional<FakeAnswer> risposta; // nothing: the back end cannot be reached
        bool entrato;
        std::optional<QString> dopo;
        std::size_t richieste;
    } casi[] = {
        {"no token", std::nullopt, answer(200, kDatiAghi), false, std::nullopt, 0},
        {"an empty token", QString(), answer(200, kDatiAghi), false, QString(), 0},
        {"accepted", QStringLiteral("vecchio"), answer(200, kDatiAghi), true, QStringLiteral("vecchio"), 1},
        {"401 without a code", QStringLiteral("vecchio"), answer(401, "{}"), false, std::nullopt, 1},
        {"the access code", QStringLiteral("vecchio"), answer(403, R"({"error":"accesso_richiesto"})"), false,
         std::nullopt, 1},
        {"500", QStringLiteral("vecchio"), answer(500, "{}"), false, QStringLiteral("vecchio"), 1},
        {"another refusal", QStringLiteral("vecchio"), answer(403, R"({"error":"sospeso"})"), false,
         QStringLiteral("vecchio"), 1},
        {"no network", QStringLiteral("vecchio"), std::nullopt, false, QStringLiteral("vecchio"), 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        daCapo();
        if (caso.risposta)
            quando(kIo, {*caso.risposta});
        else
            irraggiungibile();
        if (caso.salvato)
            salvaGettone(*caso.salvato);
        const std::size_t prima = richieste().size();
        EXPECT_EQ(stato(), vl::store::StatoNegozio::apertura());
        const vl::store::StatoNegozio fine = aperta();
        EXPECT_EQ(fine.entrato(), caso.entrato);
        if (caso.entrato) {
            EXPECT_EQ(fine.gettone, QStringLiteral("vecchio"));
            EXPECT_EQ(fine.dati->campo("nome"), QStringLiteral("Aghi"));
        } else {
            EXPECT_EQ(fine, vl::store::StatoNegozio::fuori());
        }
        EXPECT_EQ(gettoneSalvato(), caso.dopo);
        const std::vector<SeenRequest> viste = richieste();
        ASSERT_EQ(viste.size() - prima, caso.richieste);
        if (caso.richieste == 1) {
            EXPECT_EQ(viste.back().header("Authorization"), "Bearer vecchio");
        }
    }
}

TEST_F(SessioneNegozioTest, WhileTheDemoIsOnTheOpeningEndsSignedOutAndKeepsTheToken)
{
    vl::ModalitaProva::accendi();
    salvaGettone(QStringLiteral("vecchio"));
    EXPECT_EQ(aperta(), vl::store::StatoNegozio::fuori());
    EXPECT_EQ(gettoneSalvato(), QStringLiteral("vecchio"));
    EXPECT_TRUE(richieste().empty());
}

TEST_F(SessioneNegozioTest, EachWayInStoresTheTokenThenSignsIn)
{
    quando("POST /dash/negozio/accesso", {answer(200, R"({"ok":true,"gettone":"g-acc","negozio":{"nome":"A"}})")});
    quando("POST /dash/negozio/iscrizione", {answer(200, R"({"ok":true,"gettone":"g-isc","negozio":{"nome":"B"}})")});
    const struct {
        const char* name;
        std::function<QCoro::Task<>(vl::store::SessioneNegozio&)> entra;
        const char* gettone;
        const char* nome;
    } casi[] = {
        {"login", [](vl::store::SessioneNegozio& s) { return s.accedi(QStringLiteral("a@b.it"), QStringLiteral("pw")); },
         "g-acc", "A"},
        {"sign-up", [](vl::store::SessioneNegozio& s) { return s.iscriviti(Json{{"nome", "B"}}); }, "g-isc", "B"},
        {"hand-over",
         [](vl::store::SessioneNegozio& s) {
             return s.entraConRisposta(Json{{"tipo", "negozio"}, {"gettone", "g-porta"}, {"negozio", {{"nome", "C"}}}});
         },
         "g-porta", "C"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        daCapo();
        aperta();
        m_diario->clear();
        waitOrThrow(caso.entra(sessione()));
        const vl::store::StatoNegozio fine = stato();
        ASSERT_TRUE(fine.entrato());
        EXPECT_EQ(fine.gettone, QString::fromLatin1(caso.gettone));
        EXPECT_EQ(fine.dati->campo("nome"), QString::fromLatin1(caso.nome));
        EXPECT_EQ(gettoneSalvato(), QString::fromLatin1(caso.gettone));
        EXPECT_EQ(*m_diario, (QStringList{QStringLiteral("scrivi"), QStringLiteral("dentro")}));
    }
}

TEST_F(SessioneNegozioTest, ARefusedWayInLeavesStateAndSlotAsTheyWere)
{
    entrato("g-1");
    quando("POST /dash/negozio/accesso", {answer(401, R"({"error":"credenziali_errate"})")});
    quando("POST /dash/negozio/iscrizione", {answer(422, R"({"error":"email_usata","campi":["email","paese"]})")});
    const vl::store::StatoNegozio prima = stato();
    m_diario->clear();

    const auto login = rifiutoDi(sessione().accedi(QStringLiteral("a@b.it"), QStringLiteral("no")));
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->codice(), QStringLiteral("credenziali_errate"));
    const auto iscrizione = rifiutoDi(sessione().iscriviti(Json{{"email", "a@b.it"}}));
    ASSERT_TRUE(iscrizione.has_value());
    EXPECT_EQ(iscrizione->campi(), (QStringList{QStringLiteral("email"), QStringLiteral("paese")}));
    // A hand-over without a token is no way in.
    const auto senzaGettone = rifiutoDi(sessione().entraConRisposta(Json{{"negozio", {{"nome", "X"}}}}));
    ASSERT_TRUE(senzaGettone.has_value());
    EXPECT_EQ(senzaGettone->codice(), QStringLiteral("accesso_richiesto"));

    EXPECT_EQ(stato(), prima);
    EXPECT_EQ(gettoneSalvato(), QStringLiteral("g-1"));
    EXPECT_TRUE(m_diario->isEmpty());
}

TEST_F(SessioneNegozioTest, SignedOutTheShopOperationsSendNothing)
{
    EXPECT_EQ(aperta(), vl::store::StatoNegozio::fuori());
    m_diario->clear();
    waitOrThrow(sessione().ricarica());
    waitOrThrow(sessione().salva(Json{{"nome", "X"}}));
    waitOrThrow(sessione().elimina(QStringLiteral("pw")));
    EXPECT_EQ(waitOrThrow(sessione().controllaPartitaIva()), QStringLiteral("non_disponibile"));
    EXPECT_TRUE(richieste().empty());
    EXPECT_EQ(stato(), vl::store::StatoNegozio::fuori());
    EXPECT_TRUE(m_diario->isEmpty());
}

TEST_F(SessioneNegozioTest, SignedInOperationsReplaceTheDataAndKeepTheToken)
{
    entrato("g-1", "Vecchio");
    quando(kIo, {answer(200, R"({"ok":true,"negozio":{"nome":"Riletto"}})")});
    waitOrThrow(sessione().ricarica());
    EXPECT_EQ(stato(), vl::store::StatoNegozio::dentro(QStringLiteral("g-1"),
                                                vl::NegozioDati::daJson(Json{{"negozio", {{"nome", "Riletto"}}}})));

    quando("PATCH /dash/negozio/io", {answer(200, R"({"ok":true,"negozio":{"nome":"Salvato"}})"),
                                      answer(422, R"({"error":"dati_non_validi","campi":["nome"]})")});
    waitOrThrow(sessione().salva(Json{{"nome", "Salvato"}}));
    EXPECT_EQ(stato().dati->campo("nome"), QStringLiteral("Salvato"));
    const auto rifiuto = rifiutoDi(sessione().salva(Json{{"nome", ""}}));
    ASSERT_TRUE(rifiuto.has_value());
    EXPECT_EQ(rifiuto->campi(), QStringList{QStringLiteral("nome")});
    EXPECT_EQ(stato().dati->campo("nome"), QStringLiteral("Salvato"));
    EXPECT_EQ(stato().gettone, QStringLiteral("g-1"));

    for (const SeenRequest& vista : richieste())
        EXPECT_EQ(vista.header("Authorization"), "Bearer g-1") << vista.path;
}

TEST_F(SessioneNegozioTest, AVatCheckReturnsItsOutcomeAndReloadsTheData)
{
    entrato("g-1");
    const struct {
        const char* name;
        const char* controllo;
        const char* esito;
    } casi[] = {
        {"valid", R"({"ok":true,"esito":"valida"})", "valida"},
        {"no outcome", R"({"ok":true})", "non_disponibile"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        const std::size_t prima = richieste().size();
        quando("POST /dash/negozio/partita-iva/controlla", {answer(200, caso.controllo)});
        const Json riletto{{"ok", true}, {"negozio", {{"nome", caso.name}, {"partita_iva_verificata", "si"}}}};
        quando(kIo, {answer(200, riletto.dump())});
        EXPECT_EQ(waitOrThrow(sessione().controllaPartitaIva()), QString::fromLatin1(caso.esito));
        EXPECT_EQ(stato().dati->campo("nome"), QString::fromLatin1(caso.name));
        EXPECT_TRUE(stato().dati->partitaIvaControllata());
        const std::vector<SeenRequest> viste = richieste();
        ASSERT_EQ(viste.size() - prima, 2u);
        EXPECT_EQ(viste[prima].path, "/dash/negozio/partita-iva/controlla");
        EXPECT_EQ(viste[prima + 1].path, "/dash/negozio/io");
    }
}

TEST_F(SessioneNegozioTest, DeletingSignsOutOnlyWhenTheBackEndAgrees)
{
    entrato("g-1");
    quando("POST /dash/negozio/elimina", {answer(409, R"({"error":"ordini_in_corso"})"), answer(200, R"({"ok":true})")});
    const auto rifiuto = rifiutoDi(sessione().elimina(QStringLiteral("pw")));
    ASSERT_TRUE(rifiuto.has_value());
    EXPECT_EQ(rifiuto->codice(), QStringLiteral("ordini_in_corso"));
    EXPECT_TRUE(stato().entrato());
    EXPECT_EQ(gettoneSalvato(), QStringLiteral("g-1"));

    waitOrThrow(sessione().elimina(QStringLiteral("pw")));
    EXPECT_EQ(stato(), vl::store::StatoNegozio::fuori());
    EXPECT_EQ(gettoneSalvato(), std::nullopt);
    EXPECT_EQ(Json::parse(richieste().back().body), (Json{{"password", "pw"}}));
}

TEST_F(SessioneNegozioTest, LogoutAlwaysSignsOutAndOnlyLogsAnUnreachableBackEnd)
{
    static QStringList righe;
    const struct {
        const char* name;
        std::optional<FakeAnswer> risposta; // nothing: unreachable
        bool logga;
    } casi[] = {
        {"accepted", answer(200, R"({"ok":true})"), false},
        {"refused", answer(500, R"({"error":"rotto"})"), false},
        {"unreachable", std::nullopt, true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        daCapo();
        if (caso.risposta)
            quando("POST /dash/negozio/uscita", {*caso.risposta});
        else
            irraggiungibile();
        entrato("g-segreto");
        righe.clear();
        const QtMessageHandler prima = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& riga) { righe.append(riga); });
        waitOrThrow(sessione().esci());
        qInstallMessageHandler(prima);
        EXPECT_EQ(stato(), vl::store::StatoNegozio::fuori());
        EXPECT_EQ(gettoneSalvato(), std::nullopt);
        const QStringList uscite = righe.filter(QStringLiteral("[negozio] uscita non arrivata al server: "));
        EXPECT_EQ(uscite.size(), caso.logga ? 1 : 0);
        for (const QString& riga : righe)
            EXPECT_FALSE(riga.contains(QStringLiteral("g-segreto"))) << riga.toStdString();
    }
    // Signed out, logout sends nothing and still clears the slot.
    daCapo();
    aperta();
    salvaGettone(QStringLiteral("rimasto"));
    const std::size_t prima = richieste().size();
    waitOrThrow(sessione().esci());
    EXPECT_EQ(richieste().size(), prima);
    EXPECT_EQ(gettoneSalvato(), std::nullopt);
    EXPECT_EQ(stato(), vl::store::StatoNegozio::fuori());
}

TEST_F(SessioneNegozioTest, AnOpeningThatEndsLateNeverUndoesANewerSignInOrLogout)
{
    const struct {
        const char* name;
        FakeAnswer vecchia; // the late answer for the stored token
        bool esci;          // a logout instead of a hand-over
        std::optional<QString> gettone;
        std::optional<QString> salvato;
    } casi[] = {
        {"refused after a hand-over", answer(401, "{}"), false, QStringLiteral("nuovo"), QStringLiteral("nuovo")},
        {"accepted after a hand-over", answer(200, kDatiAghi), false, QStringLiteral("nuovo"), QStringLiteral("nuovo")},
        {"accepted after a logout", answer(200, kDatiAghi), true, std::nullopt, std::nullopt},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        daCapo();
        salvaGettone(QStringLiteral("vecchio"));
        quando(kIo, {caso.vecchia});
        trattieni(kIo);
        const int date = risposteDate();
        const std::size_t prima = richieste().size();
        sessione();
        ASSERT_TRUE(waitUntil([&] { return richieste().size() > prima; }));
        if (caso.esci)
            waitOrThrow(sessione().esci());
        else
            waitOrThrow(sessione().entraConRisposta(Json{{"gettone", "nuovo"}, {"negozio", {{"nome", "Nuovo"}}}}));
        const vl::store::StatoNegozio dopoLaMossa = stato();
        EXPECT_TRUE(dopoLaMossa.pronto);
        rilascia();
        ASSERT_TRUE(waitUntil([&] { return risposteDate() > date; }));
        // The late answer is on its way back over the socket, and dropping it leaves nothing to
        // see: watch a bounded time for any change it would make.
        EXPECT_FALSE(waitUntil([&] { return !(stato() == dopoLaMossa) || gettoneSalvato() != caso.salvato; },
                               std::chrono::milliseconds(300)));
        EXPECT_EQ(stato(), dopoLaMossa);
        EXPECT_EQ(stato().gettone, caso.gettone);
        EXPECT_EQ(gettoneSalvato(), caso.salvato);
    }
}

} // namespace
} // namespace sessione_negozio_test
} // namespace veltest
