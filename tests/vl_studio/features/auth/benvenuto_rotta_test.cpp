// The welcome screen on its route: it greets with the studio's data of the application's scope,
// and with the name remembered at sign-in while that data has not arrived.
#include "tests/vl_studio/core/auth/auth_notifier_fixture.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/router/app_routes.h"
#include "vl_studio/features/auth/login_rotte.h"

#include "platform/routing/router_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace benvenuto_rotta_test {

namespace {

using veltest::answer;

class BenvenutoRottaTest : public veltest::AuthNotifierTest {
protected:
    void SetUp() override
    {
        AuthNotifierTest::SetUp();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        QCoro::waitFor(vl::S::load(QStringLiteral("it")));
        auth();
        vl::auth::registraPagineAccesso(*m_container);
    }

    void TearDown() override
    {
        m_view.reset();
        m_router.reset();
        // The page table outlives this container: back to the placeholders.
        for (const char* pagina : {"login", "benvenuto", "benvenutoNotifiche", "onboarding"})
            vl::registraPagina(QString::fromLatin1(pagina), {});
        AuthNotifierTest::TearDown();
    }

    // Signs in through the door, whose answer names the studio `nome`.
    void entra(const char* nome)
    {
        quando("/auth/entra", {answer(200, Json{{"token", "tok-1"}, {"studio_id", "studio-nord"}, {"studio_name", nome}}.dump())});
        quando("/auth/me", {answer(200, R"({"email":"o@nord.it","account_type":"studio"})")});
        const vl::EsitoEntra esito = veltest::waitOrThrow(auth().entraDallaPorta(QStringLiteral("o@nord.it"), QStringLiteral("pw")));
        ASSERT_EQ(esito.tipo, vl::EsitoEntraTipo::dentro);
    }

    void apri(const QString& location)
    {
        m_router = vl::creaRouter({});
        m_view = std::make_unique<velplat::RouterView>(m_router.get());
        m_view->resize(800, 900);
        m_view->show();
        m_router->go(location);
    }

    // The welcome's title once it is on screen.
    QLabel* titolo()
    {
        QLabel* trovato = nullptr;
        veltest::waitUntil([&] {
            trovato = m_view->findChild<QLabel*>(QStringLiteral("benvenuto_titolo"));
            return trovato != nullptr;
        });
        return trovato;
    }

    QLabel* apriBenvenuto()
    {
        apri(QStringLiteral("/benvenuto"));
        return titolo();
    }

    void scrivi(const QString& campo, const QString& testo)
    {
        QLineEdit* edit = nullptr;
        ASSERT_TRUE(veltest::waitUntil([&] {
            edit = m_view->findChild<QLineEdit*>(campo);
            return edit && edit->isVisible();
        })) << campo.toStdString();
        QTest::keyClicks(edit, testo);
    }

    void premi(const QString& tasto)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(veltest::waitUntil([&] {
            button = m_view->findChild<QAbstractButton*>(tasto);
            return button && button->isVisible() && button->isEnabled();
        })) << tasto.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    static QString saluto(const QString& nome)
    {
        return vl::S::current().t(QStringLiteral("testi.benvenuto_titolo"), {{QStringLiteral("studio"), nome}});
    }

    std::unique_ptr<velplat::Router> m_router;
    std::unique_ptr<velplat::RouterView> m_view;
};

TEST_F(BenvenutoRottaTest, GreetsWithTheRememberedNameUntilTheStudioDataArrivesThenWithItsName)
{
    entra(" Vecchio Nome ");
    quando("/studio", {answer(503, R"({"error":"busy"})")});
    QLabel* titolo = apriBenvenuto();
    ASSERT_NE(titolo, nullptr);
    // The studio data failed: the name of the sign-in answer stands in.
    EXPECT_TRUE(veltest::waitUntil([&] { return !richieste("/studio").empty(); }));
    EXPECT_TRUE(veltest::waitUntil([&] { return titolo->text() == saluto(QStringLiteral("Vecchio Nome")); }))
        << titolo->text().toStdString();

    quando("/studio", {answer(200, R"({"studio":{"name":"  Atelier Nord ","city":"Bologna"}})")});
    m_container->invalidate(vl::studioProvider);
    EXPECT_TRUE(veltest::waitUntil([&] { return titolo->text() == saluto(QStringLiteral("Atelier Nord")); }))
        << titolo->text().toStdString();
}

TEST_F(BenvenutoRottaTest, AStudioWithoutANameAndNoRememberedNameIsGreetedWithoutOne)
{
    entra("");
    quando("/studio", {answer(200, R"({"studio":{"name":"null"}})")});
    QLabel* titolo = apriBenvenuto();
    ASSERT_NE(titolo, nullptr);
    // The greeting follows the studio data as it arrives: once the data is in, the title is
    // the one it will keep.
    ASSERT_TRUE(veltest::waitUntil([&] {
        const velplat::AsyncValue<vl::DashJson> dati = m_container->read(vl::studioProvider);
        return !dati.isLoading() && dati.hasValue();
    }));
    EXPECT_FALSE(richieste("/studio").empty());
    EXPECT_EQ(titolo->text(), vl::S::current().t(QStringLiteral("testi.benvenuto_titolo_senza_nome")));
}

TEST_F(BenvenutoRottaTest, AfterTheOnboardingTheWelcomeGreetsWithTheNameJustWritten)
{
    entra("");
    quando("/studio", {answer(200, R"({"studio":{"name":"Vecchio"}})")});
    // The studio data was read before the set-up began.
    const vl::DashJson prima = veltest::waitOrThrow(m_container->readFuture(vl::studioProvider));
    ASSERT_EQ(prima.value("name", ""), "Vecchio");
    quando("/studio", {answer(200, R"({"studio":{"name":"Atelier Nord"}})")});

    apri(QStringLiteral("/onboarding"));
    scrivi(QStringLiteral("onb_whatsapp"), QStringLiteral("+39 333 1234567"));
    premi(QStringLiteral("onb_avanti"));
    scrivi(QStringLiteral("onb_nome"), QStringLiteral("Atelier Nord"));
    scrivi(QStringLiteral("onb_citta"), QStringLiteral("Torino"));
    scrivi(QStringLiteral("onb_telefono"), QStringLiteral("011555"));
    premi(QStringLiteral("onb_avanti"));
    scrivi(QStringLiteral("onb_prezzo_minimo"), QStringLiteral("80"));
    scrivi(QStringLiteral("onb_tariffa_oraria"), QStringLiteral("120"));
    premi(QStringLiteral("onb_avanti"));
    premi(QStringLiteral("onb_avanti"));

    QLabel* saluta = titolo();
    ASSERT_NE(saluta, nullptr);
    EXPECT_TRUE(veltest::waitUntil([&] { return saluta->text() == saluto(QStringLiteral("Atelier Nord")); }))
        << saluta->text().toStdString();
    EXPECT_EQ(richieste("/studio/knowledge").size(), 1u);
}

} // namespace

} // namespace benvenuto_rotta_test
