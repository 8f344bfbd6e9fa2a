// The place choice and the newcomer's choice: what they list and what they return.
#include "tests/vl_studio/features/auth/schermi_fixture.h"

#include "tests/support/task_wait.h"
#include "vl_studio/features/auth/dove_entrare_dialog.h"

#include "platform/async/zone_handler.h"

#include <QPushButton>
#include <QRegularExpression>

namespace veltest {
namespace dove_entrare_dialog_test {
namespace {

using DoveEntrareTest = SchermiTest;

vl::PostoAccesso postoDa(const char* json)
{
    return vl::PostoAccesso::daJson(nlohmann::ordered_json::parse(json));
}

struct Risposta {
    bool finita = false;
    std::optional<vl::PostoAccesso> posto;
};

QCoro::Task<> scegliPosto(QWidget* contesto, QList<vl::PostoAccesso> posti, std::shared_ptr<Risposta> r)
{
    r->posto = co_await vl::auth::DoveEntrareDialog::mostra(contesto, std::move(posti));
    r->finita = true;
}

struct RispostaNuovo {
    bool finita = false;
    std::optional<vl::auth::NuovoAccesso> via;
};

QCoro::Task<> scegliVia(QWidget* contesto, std::shared_ptr<RispostaNuovo> r)
{
    r->via = co_await vl::auth::NuovoAccessoDialog::mostra(contesto);
    r->finita = true;
}

TEST_F(DoveEntrareTest, EveryPlaceIsListedInOrderWithItsNameAndKindAndATapReturnsIt)
{
    const QList<vl::PostoAccesso> posti = {
        postoDa(R"({"tipo": "studio", "id": "s1", "nome": "Atelier Nord"})"),
        postoDa(R"({"tipo": "artista", "id": "a1"})"),
        postoDa(R"({"tipo": "scuola", "id": "k1", "nome": "Scuola Ago", "ruolo": "student"})"),
        postoDa(R"({"tipo": "scuola", "id": "k2", "nome": "Scuola Filo", "ruolo": "teacher"})"),
        postoDa(R"({"tipo": "scuola", "id": "k3", "nome": "Scuola Tre"})"),
        postoDa(R"({"tipo": "negozio", "id": "n1", "nome": "Inchiostri"})"),
        postoDa(R"({"tipo": "galleria", "id": "g1", "nome": "Altro"})"),
        postoDa(R"({})"),
    };
    const struct {
        QString key;
        QString nome;
        QString tipo;
    } attesi[] = {
        {QStringLiteral("dove-entrare-studio-s1"), QStringLiteral("Atelier Nord"), t(QStringLiteral("accesso_unico.tipo_studio"))},
        {QStringLiteral("dove-entrare-artista-a1"), QStringLiteral("a1"), t(QStringLiteral("accesso_unico.tipo_artista"))},
        {QStringLiteral("dove-entrare-scuola-k1"), QStringLiteral("Scuola Ago"), t(QStringLiteral("accesso_unico.tipo_studente"))},
        {QStringLiteral("dove-entrare-scuola-k2"), QStringLiteral("Scuola Filo"), t(QStringLiteral("accesso_unico.tipo_insegnante"))},
        {QStringLiteral("dove-entrare-scuola-k3"), QStringLiteral("Scuola Tre"), t(QStringLiteral("accesso_unico.tipo_insegnante"))},
        {QStringLiteral("dove-entrare-negozio-n1"), QStringLiteral("Inchiostri"), t(QStringLiteral("accesso_unico.tipo_negozio"))},
        {QStringLiteral("dove-entrare-galleria-g1"), QStringLiteral("Altro"), t(QStringLiteral("accesso_unico.tipo_studio"))},
        {QStringLiteral("dove-entrare-studio-"), QString(), t(QStringLiteral("accesso_unico.tipo_studio"))},
    };
    auto risposta = std::make_shared<Risposta>();
    velplat::start(scegliPosto(finestra(), posti, risposta));
    auto* dialogo = aspetta(QStringLiteral("dove-entrare-dialog"));
    ASSERT_NE(dialogo, nullptr);
    const QList<QPushButton*> tasti = dialogo->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^dove-entrare-(?!annulla)")));
    ASSERT_EQ(tasti.size(), std::size(attesi));
    for (int i = 0; i < tasti.size(); ++i) {
        SCOPED_TRACE(attesi[i].key.toStdString());
        EXPECT_EQ(tasti[i]->objectName(), attesi[i].key);
        auto* nome = tasti[i]->findChild<QLabel*>(attesi[i].key + QStringLiteral("-nome"));
        auto* tipo = tasti[i]->findChild<QLabel*>(attesi[i].key + QStringLiteral("-tipo"));
        ASSERT_TRUE(nome && tipo);
        EXPECT_EQ(nome->text(), attesi[i].nome);
        EXPECT_EQ(tipo->text(), attesi[i].tipo);
    }
    premi(QStringLiteral("dove-entrare-scuola-k2"));
    ASSERT_TRUE(finche([&] { return risposta->finita; }));
    ASSERT_TRUE(risposta->posto.has_value());
    EXPECT_EQ(*risposta->posto, posti[3]);
}

TEST_F(DoveEntrareTest, CancellingEitherDialogReturnsNothing)
{
    auto posto = std::make_shared<Risposta>();
    velplat::start(scegliPosto(finestra(), {postoDa(R"({"id": "s1"})")}, posto));
    premi(QStringLiteral("dove-entrare-annulla"));
    ASSERT_TRUE(finche([&] { return posto->finita; }));
    EXPECT_FALSE(posto->posto.has_value());

    auto via = std::make_shared<RispostaNuovo>();
    velplat::start(scegliVia(finestra(), via));
    premi(QStringLiteral("nuovo-accesso-annulla"));
    ASSERT_TRUE(finche([&] { return via->finita; }));
    EXPECT_FALSE(via->via.has_value());
}

TEST_F(DoveEntrareTest, TheNewcomerDialogReturnsTheWayTapped)
{
    const struct {
        QString key;
        vl::auth::NuovoAccesso via;
        QString nome;
    } cases[] = {
        {QStringLiteral("nuovo-accesso-codici"), vl::auth::NuovoAccesso::codici, QStringLiteral("codici")},
        {QStringLiteral("nuovo-accesso-studio"), vl::auth::NuovoAccesso::studio, QStringLiteral("studio")},
        {QStringLiteral("nuovo-accesso-negozio"), vl::auth::NuovoAccesso::negozio, QStringLiteral("negozio")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        auto via = std::make_shared<RispostaNuovo>();
        velplat::start(scegliVia(finestra(), via));
        ASSERT_NE(aspetta(QStringLiteral("nuovo-accesso-dialog")), nullptr);
        premi(c.key);
        ASSERT_TRUE(finche([&] { return via->finita; }));
        ASSERT_TRUE(via->via.has_value());
        EXPECT_EQ(*via->via, c.via);
        EXPECT_EQ(vl::auth::nomeNuovoAccesso(*via->via), c.nome);
        ASSERT_TRUE(finche([&] { return !trova(QStringLiteral("nuovo-accesso-dialog")); }));
    }
}

} // namespace
} // namespace dove_entrare_dialog_test
} // namespace veltest
