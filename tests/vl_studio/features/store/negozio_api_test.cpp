// The shop account client against a fake back end: what each operation sends, which headers
// ride on it, and how every answer becomes a result or a refusal.
#include "tests/vl_studio/features/store/negozio_fixture.h"

#include "platform/http/http_failure.h"
#include "vl_studio/features/store/negozio_api.h"
#include "vl_studio/features/store/negozio_http.h"

namespace veltest {
namespace negozio_api_test {
namespace {

using Json = nlohmann::ordered_json;

class NegozioApiTest : public NegozioTest {
protected:
    vl::store::NegozioApiHttp api{m_base};
};

TEST_F(NegozioApiTest, OnlyA2xxWithOkTrueIsASuccess)
{
    const struct {
        const char* name;
        FakeAnswer risposta;
        const char* codice; // nullptr: a success
        QStringList campi;
    } casi[] = {
        {"2xx with ok true", answer(200, R"({"ok":true,"negozio":{"nome":"Aghi"}})"), nullptr, {}},
        {"2xx without ok", answer(200, R"({"negozio":{"nome":"Aghi"}})"), "non_disponibile", {}},
        {"ok as the text true", answer(200, R"({"ok":"true","error":"sospeso"})"), "sospeso", {}},
        {"ok false with a code", answer(200, R"({"ok":false,"error":"credenziali_errate"})"), "credenziali_errate", {}},
        {"401 with a text body", answer(401, "scaduto"), "accesso_richiesto", {}},
        {"401 with a list body", answer(401, "[1,2]"), "accesso_richiesto", {}},
        {"401 with a code", answer(401, R"({"error":"troppi"})"), "troppi", {}},
        {"500", answer(500, "{}"), "non_disponibile", {}},
        {"a null code", answer(409, R"({"error":null})"), "non_disponibile", {}},
        {"a number as code", answer(400, R"({"error":42})"), "42", {}},
        {"named fields kept", answer(422, R"({"error":"dati_non_validi","campi":["email","paese"]})"),
         "dati_non_validi", {QStringLiteral("email"), QStringLiteral("paese")}},
        {"fields that are no list", answer(422, R"({"error":"dati_non_validi","campi":"email"})"), "dati_non_validi", {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        quando("GET /dash/negozio/io", {caso.risposta});
        if (!caso.codice) {
            const vl::NegozioDati dati = waitOrThrow(api.io(QStringLiteral("g")));
            EXPECT_EQ(dati.campo("nome"), QStringLiteral("Aghi"));
            continue;
        }
        const std::optional<vl::store::RifiutoNegozio> rifiuto = rifiutoDi(api.io(QStringLiteral("g")));
        ASSERT_TRUE(rifiuto.has_value());
        EXPECT_EQ(rifiuto->codice(), QString::fromLatin1(caso.codice));
        EXPECT_EQ(rifiuto->campi(), caso.campi);
    }
}

TEST_F(NegozioApiTest, OtherClientsReadTheirRefusalsByTheirOwnRule)
{
    const auto rifiuto = [](int status, const char* corpo, vl::store::LetturaRifiuto lettura) -> vl::store::RifiutoNegozio {
        velplat::HttpResponse risposta;
        risposta.status = status;
        risposta.body = corpo;
        try {
            vl::store::corpoNegozio(risposta, lettura);
        } catch (const vl::store::RifiutoNegozio& r) {
            return r;
        }
        return vl::store::RifiutoNegozio(QStringLiteral("nessun rifiuto"));
    };
    const vl::store::LetturaRifiuto catalogo{.codiceDaCode = true, .conCampi = true};
    const vl::store::LetturaRifiuto ordini{.codiceDaCode = false, .conCampi = false};
    const char* entrambi = R"({"code":"file_too_large","error":"altro","campi":["file"]})";
    EXPECT_EQ(rifiuto(400, entrambi, catalogo).codice(), QStringLiteral("file_too_large"));
    EXPECT_EQ(rifiuto(400, entrambi, catalogo).campi(), QStringList{QStringLiteral("file")});
    EXPECT_EQ(rifiuto(400, R"({"code":null,"error":"altro"})", catalogo).codice(), QStringLiteral("altro"));
    EXPECT_EQ(rifiuto(400, entrambi, ordini).codice(), QStringLiteral("altro"));
    EXPECT_TRUE(rifiuto(400, entrambi, ordini).campi().isEmpty());
    // No status at all (nothing answered) is no success either.
    EXPECT_EQ(rifiuto(0, R"({"ok":true})", ordini).codice(), QStringLiteral("non_disponibile"));
}

TEST_F(NegozioApiTest, EachOperationSendsItsRequestAndOnlyTokenCallsCarryTheBearer)
{
    quando("POST /dash/negozio/accesso", {answer(200, R"({"ok":true,"gettone":"g-acc","negozio":{"nome":"A"}})")});
    quando("POST /dash/negozio/iscrizione",
           {answer(200, R"({"ok":true,"gettone":"g-isc","negozio":{"nome":"B"},"cosa_manca":["iban"]})")});
    quando("GET /dash/negozio/paesi", {answer(200, R"({"ok":true,"paesi":[{"codice":"IT","valute":["EUR"]}]})")});
    quando("PATCH /dash/negozio/io", {answer(200, R"({"ok":true,"negozio":{"nome":"Nuovo"}})")});
    quando("POST /dash/negozio/partita-iva/controlla", {answer(200, R"({"ok":true,"esito":"valida"})")});

    const vl::store::AccessoNegozio accesso = waitOrThrow(api.accesso(QStringLiteral(" a@b.it "), QStringLiteral("pw ")));
    EXPECT_EQ(accesso.gettone, QStringLiteral("g-acc"));
    EXPECT_EQ(accesso.dati.campo("nome"), QStringLiteral("A"));
    const Json iscrizione{{"nome", "B"}, {"email", "b@c.it"}, {"paese", ""}, {"lingua", "it"}};
    const vl::store::AccessoNegozio iscritto = waitOrThrow(api.iscrizione(iscrizione));
    EXPECT_EQ(iscritto.gettone, QStringLiteral("g-isc"));
    EXPECT_EQ(iscritto.dati.cosaManca, QStringList{QStringLiteral("iban")});
    const QList<vl::store::PaeseNegozio> paesi = waitOrThrow(api.paesi());
    EXPECT_EQ(paesi, (QList<vl::store::PaeseNegozio>{{QStringLiteral("IT"), {QStringLiteral("EUR")}}}));
    waitOrThrow(api.io(QStringLiteral("g-1")));
    const Json modifiche{{"nome", "Nuovo"}, {"ritiro", {{"attivo", true}}}};
    EXPECT_EQ(waitOrThrow(api.modifica(QStringLiteral("g-1"), modifiche)).campo("nome"), QStringLiteral("Nuovo"));
    EXPECT_EQ(waitOrThrow(api.controllaPartitaIva(QStringLiteral("g-1"))), QStringLiteral("valida"));
    waitOrThrow(api.elimina(QStringLiteral("g-1"), QStringLiteral(" segreta ")));
    waitOrThrow(api.uscita(QStringLiteral("g-1")));
    waitOrThrow(api.io(QString()));

    const struct {
        const char* method;
        const char* path;
        std::optional<Json> corpo;
        const char* bearer; // nullptr: no Authorization header
    } attese[] = {
        {"POST", "/dash/negozio/accesso", Json{{"email", " a@b.it "}, {"password", "pw "}}, nullptr},
        {"POST", "/dash/negozio/iscrizione", iscrizione, nullptr},
        {"GET", "/dash/negozio/paesi", std::nullopt, nullptr},
        {"GET", "/dash/negozio/io", std::nullopt, "Bearer g-1"},
        {"PATCH", "/dash/negozio/io", modifiche, "Bearer g-1"},
        {"POST", "/dash/negozio/partita-iva/controlla", Json::object(), "Bearer g-1"},
        {"POST", "/dash/negozio/elimina", Json{{"password", " segreta "}}, "Bearer g-1"},
        {"POST", "/dash/negozio/uscita", Json::object(), "Bearer g-1"},
        // Without a token the header still goes, "Bearer " (its trailing blank is not part of
        // the value once on the wire).
        {"GET", "/dash/negozio/io", std::nullopt, "Bearer"},
    };
    const std::vector<SeenRequest> viste = richieste();
    ASSERT_EQ(viste.size(), std::size(attese));
    for (std::size_t i = 0; i < viste.size(); ++i) {
        SCOPED_TRACE(attese[i].path);
        EXPECT_EQ(viste[i].method, attese[i].method);
        EXPECT_EQ(viste[i].path, attese[i].path);
        EXPECT_EQ(viste[i].header("Content-Type"), "application/json");
        if (attese[i].corpo)
            EXPECT_EQ(Json::parse(viste[i].body), *attese[i].corpo);
        else
            EXPECT_TRUE(viste[i].body.empty());
        if (attese[i].bearer)
            EXPECT_EQ(viste[i].header("Authorization"), attese[i].bearer);
        else
            EXPECT_FALSE(viste[i].hasHeader("Authorization"));
    }
}

TEST_F(NegozioApiTest, MissingPartsOfAnAnswerGiveEmptyValues)
{
    quando("GET /dash/negozio/paesi", {answer(200, R"({"ok":true,"paesi":[{"valute":["CHF","EUR"]},{"codice":"IT"},7]})"),
                                       answer(200, R"({"ok":true})")});
    const QList<vl::store::PaeseNegozio> paesi = waitOrThrow(api.paesi());
    ASSERT_EQ(paesi.size(), 3);
    EXPECT_EQ(paesi[0], (vl::store::PaeseNegozio{QString(), {QStringLiteral("CHF"), QStringLiteral("EUR")}}));
    EXPECT_EQ(paesi[1], (vl::store::PaeseNegozio{QStringLiteral("IT"), {}}));
    EXPECT_EQ(paesi[2], vl::store::PaeseNegozio{});
    EXPECT_TRUE(waitOrThrow(api.paesi()).isEmpty());

    quando("POST /dash/negozio/partita-iva/controlla", {answer(200, R"({"ok":true})")});
    EXPECT_EQ(waitOrThrow(api.controllaPartitaIva(QStringLiteral("g"))), QStringLiteral("non_disponibile"));

    quando("POST /dash/negozio/accesso", {answer(200, R"({"ok":true,"negozio":"non un oggetto"})")});
    const vl::store::AccessoNegozio accesso = waitOrThrow(api.accesso(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_EQ(accesso.gettone, QString());
    EXPECT_EQ(accesso.dati, vl::NegozioDati{});
}

TEST_F(NegozioApiTest, LogoutJudgesNoAnswerButFailsWithoutOne)
{
    quando("POST /dash/negozio/uscita", {answer(500, R"({"error":"rotto"})")});
    waitOrThrow(api.uscita(QStringLiteral("g")));
    EXPECT_EQ(richieste().size(), 1u);

    vl::store::NegozioApiHttp lontano(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_THROW(waitOrThrow(lontano.uscita(QStringLiteral("g"))), vl::HttpFailure);
    // Other calls pass a transport failure as it is, not as a refusal.
    EXPECT_THROW(waitOrThrow(lontano.io(QStringLiteral("g"))), vl::HttpFailure);
}

TEST_F(NegozioApiTest, WhileTheDemoIsOnNothingLeaves)
{
    vl::ModalitaProva::accendi();
    const std::vector<std::function<QCoro::Task<>()>> chiamate = {
        [&]() -> QCoro::Task<> { co_await api.io(QStringLiteral("g")); },
        [&]() -> QCoro::Task<> { co_await api.accesso(QStringLiteral("a"), QStringLiteral("b")); },
        [&]() -> QCoro::Task<> { co_await api.paesi(); },
        [&]() -> QCoro::Task<> { co_await api.uscita(QStringLiteral("g")); },
    };
    for (const auto& chiamata : chiamate) {
        try {
            waitOrThrow(chiamata());
            ADD_FAILURE() << "the request went through";
        } catch (const vl::HttpFailure& failure) {
            EXPECT_EQ(failure.kind(), vl::HttpFailureKind::Cancel);
            EXPECT_EQ(failure.message(), vl::kProvaSoloNelTuoStudio);
        }
    }
    EXPECT_TRUE(richieste().empty());
}

TEST_F(NegozioApiTest, TheProviderTalksToTheBaseAddressOfApiClient)
{
    sessione();
    quando("GET /dash/negozio/paesi", {answer(200, R"({"ok":true,"paesi":[{"codice":"DE"}]})")});
    const std::shared_ptr<vl::store::NegozioApi> daProvider = m_container->read(vl::store::negozioApiProvider);
    EXPECT_EQ(waitOrThrow(daProvider->paesi()).value(0).codice, QStringLiteral("DE"));
    EXPECT_EQ(m_container->read(vl::store::negozioApiProvider), daProvider);
}

TEST(RifiutoNegozioTest, ItsTextNamesCodeAndFieldsAndOtherFailuresCountAsNetwork)
{
    const vl::store::RifiutoNegozio rifiuto(QStringLiteral("email_usata"), {QStringLiteral("email"), QStringLiteral("paese")});
    EXPECT_EQ(rifiuto.testo(), QStringLiteral("RifiutoNegozio(email_usata, [email, paese])"));
    EXPECT_STREQ(rifiuto.what(), "RifiutoNegozio(email_usata, [email, paese])");
    EXPECT_EQ(vl::store::RifiutoNegozio(QStringLiteral("x")).testo(), QStringLiteral("RifiutoNegozio(x, [])"));
    EXPECT_EQ(vl::store::codiceRifiutoNegozio(std::make_exception_ptr(rifiuto)), QStringLiteral("email_usata"));
    EXPECT_EQ(vl::store::codiceRifiutoNegozio(std::make_exception_ptr(std::runtime_error("offline"))), QStringLiteral("rete"));
    EXPECT_EQ(vl::store::codiceRifiutoNegozio(nullptr), QStringLiteral("rete"));
}

TEST(NegozioDatiTest, TheRecordReadsTheShopMapAndWhatIsMissing)
{
    const vl::NegozioDati dati = vl::NegozioDati::daJson(Json::parse(
        R"({"gettone":"g","negozio":{"nome":"Aghi","soglia":12,"nota":null,"partita_iva_verificata":"2026-01-02"},
            "cosa_manca":["iban",3]})"));
    EXPECT_EQ(dati.campo("nome"), QStringLiteral("Aghi"));
    EXPECT_EQ(dati.campo("soglia"), QStringLiteral("12"));
    EXPECT_EQ(dati.campo("nota"), QString());
    EXPECT_EQ(dati.campo("assente"), QString());
    EXPECT_EQ(dati.cosaManca, (QStringList{QStringLiteral("iban"), QStringLiteral("3")}));
    EXPECT_TRUE(dati.partitaIvaControllata());
    EXPECT_EQ(vl::NegozioDati::daJson(Json::parse(R"({"negozio":[1],"cosa_manca":{}})")), vl::NegozioDati{});
    EXPECT_EQ(vl::NegozioDati::daJson(Json("testo")), vl::NegozioDati{});

    const struct {
        const char* valore;
        bool controllata;
    } verifiche[] = {{R"("2026-01-02")", true}, {"true", true}, {R"("")", false}, {"null", false}, {"false", false}};
    for (const auto& v : verifiche) {
        SCOPED_TRACE(v.valore);
        Json risposta{{"negozio", {{"partita_iva_verificata", Json::parse(v.valore)}}}};
        EXPECT_EQ(vl::NegozioDati::daJson(risposta).partitaIvaControllata(), v.controllata);
    }
    EXPECT_FALSE(vl::NegozioDati{}.partitaIvaControllata());
}

} // namespace
} // namespace negozio_api_test
} // namespace veltest
