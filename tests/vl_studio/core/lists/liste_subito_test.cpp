#include "vl_studio/core/lists/freschezza_elenco.h"
#include "vl_studio/core/lists/liste_subito.h"

#include "vl_studio/core/auth/auth_state.h"
#include "vl_studio/core/local_store/liste_salvate.h"

#include "platform/async/delay.h"
#include "platform/async/zone_handler.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "tests/vl_studio/core/local_store/deposito_test_support.h"

#include <gtest/gtest.h>

namespace liste_subito_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr qint64 kGiornoMs = 86'400'000;
const QString kNome = QStringLiteral("appuntamenti");

// The session's viewer, set by the tests.
class SpettatoreDiProva : public velplat::Notifier<std::optional<vl::ChiGuardaLista>> {
public:
    std::optional<vl::ChiGuardaLista> build(velplat::Ref&) override { return vl::ChiGuardaLista{"admin|a@b.it", "s1"}; }
    void imposta(std::optional<vl::ChiGuardaLista> next) { setState(std::move(next)); }
};
const velplat::NotifierProvider<SpettatoreDiProva> spettatoreDiProva(QStringLiteral("spettatore_di_prova"));

// What the screen of a list shows, build after build.
struct Schermo {
    std::vector<Json> mostrate;
    int letture = 0;
    int superate = 0;
    Json server = Json::array({"dal", "server"});
};
std::shared_ptr<Schermo> g_schermo;

// A list provider following the calling pattern.
QCoro::Task<> caricaLista(velplat::Ref& ref, std::shared_ptr<Schermo> schermo)
{
    try {
        const std::optional<Json> copia = co_await vl::listaDalTelefono(ref, kNome);
        if (copia) {
            schermo->mostrate.push_back(*copia);
            vl::rileggiDalServerPoi(ref, kNome);
            co_return;
        }
        ++schermo->letture;
        vl::salvaSulTelefono(ref, kNome, schermo->server);
        schermo->mostrate.push_back(schermo->server);
    } catch (const vl::LetturaSuperata&) {
        ++schermo->superate;
    }
}

int g_costruzioni = 0;
const velplat::Provider<int> listaDiProva(QStringLiteral("lista_di_prova"), [](velplat::Ref& ref) {
    ref.watch(vl::chiGuardaListaProvider);
    velplat::start(caricaLista(ref, g_schermo));
    return ++g_costruzioni;
});

// The same list read through the one helper, its value of the shape the test chose.
vl::FormaCopia g_forma = vl::FormaCopia::lista;

QCoro::Task<Json> dalServer(Json lista)
{
    co_return lista;
}

QCoro::Task<> caricaConAiuto(velplat::Ref& ref, std::shared_ptr<Schermo> schermo)
{
    std::function<QCoro::Task<Json>()> leggi = [schermo] {
        ++schermo->letture;
        return dalServer(schermo->server);
    };
    try {
        QCoro::Task<Json> lettura = vl::leggiPrimaDalTelefono(ref, kNome, g_forma, std::move(leggi));
        Json mostrata = co_await std::move(lettura);
        schermo->mostrate.push_back(std::move(mostrata));
    } catch (const vl::LetturaSuperata&) {
        ++schermo->superate;
    }
}

const velplat::Provider<int> listaConAiuto(QStringLiteral("lista_con_aiuto"), [](velplat::Ref& ref) {
    ref.watch(vl::chiGuardaListaProvider);
    velplat::start(caricaConAiuto(ref, g_schermo));
    return ++g_costruzioni;
});

QCoro::Task<std::shared_ptr<vl::DepositoLocale>> dopo(std::shared_ptr<vl::DepositoLocale> store,
                                                      std::chrono::milliseconds attesa)
{
    if (attesa.count() > 0)
        co_await velplat::delay(attesa);
    co_return store;
}

class ListeSubito : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_schermo = std::make_shared<Schermo>();
        m_store = std::shared_ptr<vl::DepositoLocale>(m_banco.aperto());
    }
    void TearDown() override
    {
        m_container.reset();
        g_schermo.reset();
    }

    void avvia(std::chrono::milliseconds attesaDeposito = 0ms)
    {
        vl::DepositoListe deposito;
        deposito.attendi = [store = m_store, attesaDeposito] { return dopo(store, attesaDeposito); };
        deposito.ora = [this] { return m_ora; };
        m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::chiGuardaListaProvider.overrideWith([](velplat::Ref& ref) { return ref.watch(spettatoreDiProva); }),
            vl::depositoListeProvider.overrideWithValue(deposito),
        });
    }

    void salvaPrima(const QString& chi, const Json& lista, qint64 faMs, const QString& studio = QStringLiteral("s1"))
    {
        vl::ListeSalvate liste(*m_store, [this, faMs] { return m_ora - faMs; });
        veltest::waitOrThrow(liste.salva(chi, kNome, lista, studio));
    }

    std::optional<Json> salvata(const QString& chi, const QString& studio = QStringLiteral("s1"))
    {
        vl::ListeSalvate liste(*m_store, [this] { return m_ora; });
        return veltest::waitOrThrow(liste.leggi(chi, kNome, studio));
    }

    // Reads the list provider (rebuilding it when it was invalidated) until `count` lists were shown.
    bool mostraAlmeno(size_t count)
    {
        return veltest::waitUntil([&] {
            m_container->read(listaDiProva);
            return g_schermo->mostrate.size() >= count;
        });
    }

    veltest::BancoDeposito m_banco;
    std::shared_ptr<vl::DepositoLocale> m_store;
    std::unique_ptr<velplat::ProviderContainer> m_container;
    qint64 m_ora = 1'700'000'000'000;
};

TEST_F(ListeSubito, AYesterdaysCopyIsShownAtOnceThenTheBackEndsListReplacesIt)
{
    const Json ieri = Json::array({"copia", "di", "ieri"});
    salvaPrima(QStringLiteral("admin|a@b.it"), ieri, kGiornoMs);
    avvia();
    ASSERT_TRUE(mostraAlmeno(2));
    EXPECT_EQ(g_schermo->mostrate, (std::vector<Json>{ieri, g_schermo->server}));
    EXPECT_EQ(g_schermo->letture, 1);
    ASSERT_TRUE(veltest::waitUntil([&] { return salvata(QStringLiteral("admin|a@b.it")) == g_schermo->server; }));
    // Shown once per run: a later build reads the back end again.
    m_container->invalidate(listaDiProva);
    ASSERT_TRUE(mostraAlmeno(3));
    EXPECT_EQ(g_schermo->letture, 2);
}

TEST_F(ListeSubito, ACopyEightDaysOldIsNotOffered)
{
    salvaPrima(QStringLiteral("admin|a@b.it"), Json::array({"vecchia"}), 8 * kGiornoMs);
    avvia();
    ASSERT_TRUE(mostraAlmeno(1));
    EXPECT_EQ(g_schermo->mostrate, (std::vector<Json>{g_schermo->server}));
    EXPECT_EQ(g_schermo->letture, 1);
}

TEST_F(ListeSubito, AnotherViewerIsOfferedItsOwnCopyOnceAndNoViewerSavesNothing)
{
    const Json miaCopia = Json::array({"mia"});
    const Json suaCopia = Json::array({"sua"});
    salvaPrima(QStringLiteral("admin|a@b.it"), miaCopia, kGiornoMs);
    salvaPrima(QStringLiteral("artist|art9"), suaCopia, kGiornoMs, QStringLiteral("s2"));
    avvia();
    ASSERT_TRUE(mostraAlmeno(2));
    m_container->readNotifier(spettatoreDiProva).imposta(vl::ChiGuardaLista{"artist|art9", "s2"});
    ASSERT_TRUE(mostraAlmeno(4));
    EXPECT_EQ(g_schermo->mostrate, (std::vector<Json>{miaCopia, g_schermo->server, suaCopia, g_schermo->server}));

    m_container->readNotifier(spettatoreDiProva).imposta(std::nullopt);
    ASSERT_TRUE(mostraAlmeno(5));
    EXPECT_EQ(g_schermo->mostrate.back(), g_schermo->server);
    EXPECT_EQ(g_schermo->letture, 3);
}

TEST_F(ListeSubito, AProviderDisposedDuringTheReadShowsNothingFromThatRun)
{
    salvaPrima(QStringLiteral("admin|a@b.it"), Json::array({"copia"}), kGiornoMs);
    avvia(150ms);
    m_container->read(listaDiProva);
    m_container->invalidate(listaDiProva);
    ASSERT_TRUE(veltest::waitUntil([&] { return g_schermo->superate == 1; }));
    EXPECT_TRUE(g_schermo->mostrate.empty());
    // The new run decides: the copy is still offered once.
    ASSERT_TRUE(mostraAlmeno(2));
    EXPECT_EQ(g_schermo->mostrate, (std::vector<Json>{Json::array({"copia"}), g_schermo->server}));
    // The back end's list is kept on the phone for the next start.
    EXPECT_TRUE(veltest::waitUntil([&] { return salvata(QStringLiteral("admin|a@b.it")) == g_schermo->server; }));
}

TEST_F(ListeSubito, AFailingStoreCountsAsNoCopy)
{
    vl::DepositoListe rotto;
    rotto.attendi = []() -> QCoro::Task<std::shared_ptr<vl::DepositoLocale>> {
        throw std::runtime_error("deposito chiuso");
        co_return std::shared_ptr<vl::DepositoLocale>();
    };
    m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
        vl::chiGuardaListaProvider.overrideWith([](velplat::Ref& ref) { return ref.watch(spettatoreDiProva); }),
        vl::depositoListeProvider.overrideWithValue(rotto),
    });
    ASSERT_TRUE(mostraAlmeno(1));
    EXPECT_EQ(g_schermo->mostrate, (std::vector<Json>{g_schermo->server}));
}

TEST_F(ListeSubito, TheHelperShowsAUsableCopyFirstAndKeepsTheValueInItsShape)
{
    const Json oggetto = {{"n", 2}};
    const struct {
        const char* nome;
        vl::FormaCopia forma;
        Json copia;
        Json server;
        std::vector<Json> mostrate;
        Json salvata;
    } casi[] = {
        {"a list", vl::FormaCopia::lista, Json::array({"copia"}), Json::array({"dal", "server"}),
         {Json::array({"copia"}), Json::array({"dal", "server"})}, Json::array({"dal", "server"})},
        {"one object", vl::FormaCopia::unOggetto, Json::array({{{"n", 1}}}), oggetto, {{{"n", 1}}, oggetto},
         Json::array({oggetto})},
        {"a copy without an object", vl::FormaCopia::unOggetto, Json::array({"x"}), oggetto, {oggetto},
         Json::array({oggetto})},
    };
    for (const auto& c : casi) {
        SetUp();
        g_forma = c.forma;
        g_schermo->server = c.server;
        salvaPrima(QStringLiteral("admin|a@b.it"), c.copia, kGiornoMs);
        avvia();
        ASSERT_TRUE(veltest::waitUntil([&] {
            m_container->read(listaConAiuto);
            return g_schermo->mostrate.size() >= c.mostrate.size();
        })) << c.nome;
        EXPECT_EQ(g_schermo->mostrate, c.mostrate) << c.nome;
        EXPECT_EQ(g_schermo->letture, 1) << c.nome << ": the back end is read once";
        EXPECT_TRUE(veltest::waitUntil([&] { return salvata(QStringLiteral("admin|a@b.it")) == c.salvata; })) << c.nome;
        TearDown();
    }
}

TEST(ChiGuardaLista, ViewerOfTheSession)
{
    vl::AuthState admin;
    admin.isAuthenticated = true;
    admin.role = vl::AuthRole::admin;
    admin.email = QStringLiteral("a@b.it");
    admin.studioId = QStringLiteral("s1");
    vl::AuthState artista = admin;
    artista.role = vl::AuthRole::artist;
    artista.artistId = QStringLiteral("art9");
    vl::AuthState senzaStudio = admin;
    senzaStudio.studioId = QString();
    vl::AuthState fuori = admin;
    fuori.isAuthenticated = false;
    vl::AuthState anonimo = admin;
    anonimo.email.reset();

    EXPECT_EQ(vl::chiGuardaLista(admin), (vl::ChiGuardaLista{"admin|a@b.it", "s1"}));
    EXPECT_EQ(vl::chiGuardaLista(artista), (vl::ChiGuardaLista{"artist|art9", "s1"}));
    EXPECT_EQ(vl::chiGuardaLista(anonimo), (vl::ChiGuardaLista{"admin|", "s1"}));
    EXPECT_EQ(vl::chiGuardaLista(senzaStudio), std::nullopt);
    EXPECT_EQ(vl::chiGuardaLista(fuori), std::nullopt);
}

TEST(FreschezzaElenco, ReadAgainFromTwentySecondsOrWhenTheClockWentBack)
{
    const QDateTime letto = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    EXPECT_FALSE(vl::elencoDaRileggere(std::nullopt, letto));
    const std::pair<qint64, bool> cases[] = {{0, false}, {19'000, false}, {19'999, false}, {20'000, true},
                                             {600'000, true}, {-1, true}};
    for (const auto& [dopoMs, expected] : cases)
        EXPECT_EQ(vl::elencoDaRileggere(letto, letto.addMSecs(dopoMs)), expected) << dopoMs;
}

} // namespace

} // namespace liste_subito_test
