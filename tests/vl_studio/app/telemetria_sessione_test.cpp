// Remote telemetry follows the session: signed in, failed calls reach the back end's
// "/diagnostica/app" with the session; signed out (the demo included), nothing is sent.
#include "vl_studio/app/servizi_sessione.h"

#include "vl_studio/core/diagnostics/telemetry/telemetria_remota.h"

#include "tests/vl_studio/core/auth/auth_notifier_fixture.h"

namespace telemetria_sessione_test {

namespace {

class TelemetriaSessione : public veltest::AuthNotifierTest {
protected:
    void SetUp() override
    {
        AuthNotifierTest::SetUp();
        vl::TelemetriaRemota::reimposta();
    }
    void TearDown() override
    {
        vl::TelemetriaRemota::reimposta();
        AuthNotifierTest::TearDown();
    }

    // The recording seams, with the real telemetry switches of the application.
    void conTelemetriaVera()
    {
        m_servizi = seams();
        const vl::AuthServizi veri = vl::serviziDellaSessione([] { return nullptr; });
        m_servizi.armaTelemetria = veri.armaTelemetria;
        m_servizi.disarmaTelemetria = veri.disarmaTelemetria;
    }

    vl::AuthNotifier& authVera()
    {
        if (!m_container) {
            m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
                vl::apiClientProvider.overrideWithValue(m_client),
                vl::authServiziProvider.overrideWithValue(std::make_shared<const vl::AuthServizi>(m_servizi))});
        }
        return m_container->readNotifier(vl::authProvider);
    }

    vl::AuthServizi m_servizi;
};

TEST_F(TelemetriaSessione, SignedInRowsReachTheBackEndSignedOutNothingIsSent)
{
    m_terminiAccettati = true;
    conTelemetriaVera();
    quando("/auth/entra", {veltest::answer(200, Json{{"token", "tok-9"}, {"studio_id", "studio-nord"}}.dump())});
    quando("/auth/me", {veltest::answer(200, R"({"email":"o@nord.it","account_type":"studio"})")});
    const vl::EsitoEntra esito =
        veltest::waitOrThrow(authVera().entraDallaPorta(QStringLiteral("o@nord.it"), QStringLiteral("pw")));
    ASSERT_EQ(esito.tipo, vl::EsitoEntraTipo::dentro);
    ASSERT_TRUE(vl::TelemetriaRemota::armata());

    vl::TelemetriaRemota::tracciaChiamataFallita(QStringLiteral("risposta_rifiutata"), QStringLiteral("/finance/summary"), 500);
    veltest::waitOrThrow(vl::TelemetriaRemota::svuota());
    ASSERT_TRUE(veltest::waitUntil([&] { return !richieste("/diagnostica/app").empty(); }));
    const veltest::SeenRequest sent = richieste("/diagnostica/app").front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("X-Dash-Token"), "tok-9");
    EXPECT_NE(sent.body.find("risposta_rifiutata"), std::string::npos) << sent.body;

    veltest::waitOrThrow(authVera().logout());
    EXPECT_FALSE(vl::TelemetriaRemota::armata());
    vl::TelemetriaRemota::tracciaChiamataFallita(QStringLiteral("connessione_assente"), QStringLiteral("/calendar"));
    // A flush ends only once a send it made has been answered, so the server has seen it by now.
    veltest::waitOrThrow(vl::TelemetriaRemota::svuota());
    EXPECT_EQ(richieste("/diagnostica/app").size(), 1u) << "nothing leaves once signed out";
}

} // namespace

} // namespace telemetria_sessione_test
