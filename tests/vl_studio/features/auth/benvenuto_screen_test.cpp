// The welcome screen and the notification sign-up: whom they greet and where they lead.
#include "tests/vl_studio/features/auth/schermi_fixture.h"

#include "vl_studio/features/auth/benvenuto_screen.h"
#include "vl_studio/features/auth/notifiche_iscrizione_screen.h"

#include <qcoro/qcorotimer.h>

namespace veltest {
namespace benvenuto_screen_test {
namespace {

using BenvenutoTest = SchermiTest;

// What the welcome screen reads and does, shared with its door.
struct FintoBenvenuto {
    std::optional<nlohmann::ordered_json> studio;
    std::function<void()> suCambio;
    std::optional<QString> ricordato;
    bool permesso = false;
    int giri = 0;
    QStringList navigazioni;
};

vl::auth::PortaBenvenuto portaBenvenuto(std::shared_ptr<FintoBenvenuto> f)
{
    vl::auth::PortaBenvenuto p;
    p.studio = [f] { return f->studio; };
    p.ascoltaStudio = [f](std::function<void()> suCambio) -> std::shared_ptr<void> {
        f->suCambio = std::move(suCambio);
        return {};
    };
    p.nomeRicordato = [f] { return f->ricordato; };
    p.permessoDopoBenvenuto = [f] { return f->permesso; };
    p.apriGiro = [f]() -> QCoro::Task<> {
        ++f->giri;
        co_return;
    };
    p.router = [f] { return [f](QString location) { f->navigazioni.append(location); }; };
    return p;
}

TEST_F(BenvenutoTest, TheTitleGreetsTheStudioDataNameElseTheRememberedOneElseNobody)
{
    const QString senza = t(QStringLiteral("testi.benvenuto_titolo_senza_nome"));
    const auto con = [](const QString& nome) {
        return t(QStringLiteral("testi.benvenuto_titolo"), {{QStringLiteral("studio"), nome}});
    };
    const struct {
        const char* name;
        std::optional<nlohmann::ordered_json> studio;
        std::optional<QString> ricordato;
        QString titolo;
    } cases[] = {
        {"studio data", nlohmann::ordered_json{{"name", " Atelier Nord "}}, QStringLiteral("Vecchio"), con(QStringLiteral("Atelier Nord"))},
        {"not arrived yet", std::nullopt, QStringLiteral(" Vecchio "), con(QStringLiteral("Vecchio"))},
        {"data without a name", nlohmann::ordered_json{{"id", 4}}, QStringLiteral("Vecchio"), con(QStringLiteral("Vecchio"))},
        {"neither", std::nullopt, std::nullopt, senza},
        {"the text null", nlohmann::ordered_json{{"name", "null"}}, std::nullopt, senza},
        {"a null name", nlohmann::ordered_json{{"name", nullptr}}, QStringLiteral("null"), senza},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = std::make_shared<FintoBenvenuto>();
        f->studio = c.studio;
        f->ricordato = c.ricordato;
        QPointer<QWidget> schermo = mostra(new vl::auth::BenvenutoScreen(portaBenvenuto(f)));
        auto* titolo = trova<QLabel>(QStringLiteral("benvenuto_titolo"));
        ASSERT_NE(titolo, nullptr);
        EXPECT_EQ(titolo->text(), c.titolo);
        delete schermo;
    }
}

TEST_F(BenvenutoTest, TheTitleFollowsTheStudioDataWhenItArrives)
{
    auto f = std::make_shared<FintoBenvenuto>();
    f->ricordato = QStringLiteral("Vecchio");
    mostra(new vl::auth::BenvenutoScreen(portaBenvenuto(f)));
    ASSERT_TRUE(f->suCambio);
    f->studio = nlohmann::ordered_json{{"name", "Atelier Nord"}};
    f->suCambio();
    EXPECT_EQ(trova<QLabel>(QStringLiteral("benvenuto_titolo"))->text(),
              t(QStringLiteral("testi.benvenuto_titolo"), {{QStringLiteral("studio"), QStringLiteral("Atelier Nord")}}));
}

TEST_F(BenvenutoTest, BothButtonsLeadToTheSignUpAfterARegistrationElseHome)
{
    const struct {
        const char* button;
        bool permesso;
        int giri;
        QString dove;
    } cases[] = {
        {"benvenuto_giro", true, 1, QStringLiteral("/benvenuto/notifiche")},
        {"benvenuto_dopo", true, 0, QStringLiteral("/benvenuto/notifiche")},
        {"benvenuto_giro", false, 1, QStringLiteral("/")},
        {"benvenuto_dopo", false, 0, QStringLiteral("/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.permesso ? " after a registration" : " after a sign-in"));
        auto f = std::make_shared<FintoBenvenuto>();
        f->permesso = c.permesso;
        QPointer<QWidget> schermo = mostra(new vl::auth::BenvenutoScreen(portaBenvenuto(f)));
        premi(QString::fromLatin1(c.button));
        ASSERT_TRUE(finche([&] { return !f->navigazioni.isEmpty(); }));
        EXPECT_EQ(f->navigazioni, QStringList{c.dove});
        EXPECT_EQ(f->giri, c.giri);
        delete schermo;
    }
}

// What the sign-up screen does, shared with its door.
struct FintaIscrizione {
    bool permesso = true;
    int registrazioni = 0;
    bool registrazioneFinita = false;
    bool fallisce = false;
    bool restaAppesa = false;
    QStringList navigazioni;
};

QCoro::Task<> registraFinto(std::shared_ptr<FintaIscrizione> f)
{
    ++f->registrazioni;
    // A hanging registration ends when the test lets it go, so none outlives its test.
    while (f->restaAppesa)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    if (f->fallisce)
        throw std::runtime_error("offline");
    f->registrazioneFinita = true;
}

vl::auth::PortaNotificheIscrizione portaIscrizione(std::shared_ptr<FintaIscrizione> f)
{
    vl::auth::PortaNotificheIscrizione p;
    p.cancellaPermesso = [f] { f->permesso = false; };
    p.registraPush = [f] { return registraFinto(f); };
    p.naviga = [f](QString location) { f->navigazioni.append(location); };
    return p;
}

TEST_F(BenvenutoTest, YesClearsTheWaitRegistersAndGoesHomeWhateverTheRegistrationDoes)
{
    const struct {
        const char* name;
        bool fallisce;
        bool restaAppesa;
        bool registrata;
    } cases[] = {
        {"registered", false, false, true},
        {"no network", true, false, false},
        {"no answer within the limit", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = std::make_shared<FintaIscrizione>();
        f->fallisce = c.fallisce;
        f->restaAppesa = c.restaAppesa;
        auto* schermo = mostra(new vl::auth::NotificheIscrizioneScreen(portaIscrizione(f)));
        schermo->setLimite(std::chrono::milliseconds(100));
        QPointer<QWidget> guardia = schermo;
        premi(QStringLiteral("notifiche_iscrizione_si"));
        EXPECT_FALSE(f->permesso);
        ASSERT_TRUE(finche([&] { return !f->navigazioni.isEmpty(); }));
        EXPECT_EQ(f->navigazioni, QStringList{QStringLiteral("/")});
        EXPECT_EQ(f->registrazioni, 1);
        EXPECT_EQ(f->registrazioneFinita, c.registrata);
        delete guardia;
        if (c.restaAppesa) {
            f->restaAppesa = false;
            ASSERT_TRUE(finche([&] { return f->registrazioneFinita; }));
        }
    }
}

TEST_F(BenvenutoTest, WhileYesRunsBothButtonsAreDisabledAndASecondPressDoesNothing)
{
    auto f = std::make_shared<FintaIscrizione>();
    f->restaAppesa = true;
    auto* schermo = mostra(new vl::auth::NotificheIscrizioneScreen(portaIscrizione(f)));
    premi(QStringLiteral("notifiche_iscrizione_si"));
    EXPECT_TRUE(schermo->occupato());
    auto* si = trova<QAbstractButton>(QStringLiteral("notifiche_iscrizione_si"));
    auto* nonOra = trova<QAbstractButton>(QStringLiteral("notifiche_iscrizione_non_ora"));
    EXPECT_FALSE(si->isEnabled());
    EXPECT_FALSE(nonOra->isEnabled());
    QTest::mouseClick(si, Qt::LeftButton);
    QTest::mouseClick(nonOra, Qt::LeftButton);
    // A press is handled within the click: another registration or a navigation would be
    // counted by now; anything the clicks posted is delivered here.
    veltest::processPostedEvents();
    EXPECT_EQ(f->registrazioni, 1);
    EXPECT_TRUE(f->navigazioni.isEmpty());
    f->restaAppesa = false;
    ASSERT_TRUE(finche([&] { return !f->navigazioni.isEmpty(); }));
}

TEST_F(BenvenutoTest, NotNowGoesHomeAndLeavesTheWaitSet)
{
    auto f = std::make_shared<FintaIscrizione>();
    mostra(new vl::auth::NotificheIscrizioneScreen(portaIscrizione(f)));
    premi(QStringLiteral("notifiche_iscrizione_non_ora"));
    EXPECT_EQ(f->navigazioni, QStringList{QStringLiteral("/")});
    EXPECT_TRUE(f->permesso);
    EXPECT_EQ(f->registrazioni, 0);
}

} // namespace
} // namespace benvenuto_screen_test
} // namespace veltest
