#include "vl_studio/core/devices/azioni_collegamento.h"
#include "vl_studio/core/devices/vista_collegamento.h"

#include "tests/support/banco_relay.h"

#include <gtest/gtest.h>

namespace vista_collegamento_test {

using Json = nlohmann::ordered_json;

vl::VistaCollegamento vistaPiena()
{
    vl::EsitoArruolamento esito;
    esito.deviceId = QStringLiteral("0123456789abcdef0123456789abcdef");
    esito.qr = QStringLiteral("VLSDEV1|...");
    esito.codiceConferma = QStringLiteral("123456");
    esito.impronta = QStringLiteral("AB CD");
    esito.qrScadeMs = 10'500;
    esito.riaccoppiamento = QStringLiteral("di nuovo");
    return vl::VistaCollegamento::daArruolamento(esito, 1'000);
}

TEST(VistaCollegamento, StartsEmptyAndAnEnrolmentFillsItWithTheCountdown)
{
    const vl::VistaCollegamento iniziale;
    EXPECT_EQ(iniziale.stato, vl::StatoDispositivo::pending);
    EXPECT_FALSE(iniziale.pronta);
    EXPECT_FALSE(iniziale.chiuso);
    EXPECT_EQ(iniziale.secondiRimasti, 0);

    const vl::VistaCollegamento vista = vistaPiena();
    EXPECT_TRUE(vista.pronta);
    EXPECT_EQ(vista.secondiRimasti, 10) << "9.5 s rounds up";
    EXPECT_EQ(vista.codiceConferma, QStringLiteral("123456"));

    struct Caso {
        qint64 scade;
        qint64 ora;
        int secondi;
    };
    for (const Caso& caso : {Caso{0, 0, 0}, Caso{5'000, 5'000, 0}, Caso{5'000, 9'000, 0}, Caso{5'001, 4'000, 2},
                             Caso{6'000, 1'000, 5}})
        EXPECT_EQ(vl::secondiFino(caso.scade, caso.ora), caso.secondi) << caso.scade << " at " << caso.ora;
}

TEST(VistaCollegamento, CopiesChangeOnlyWhatIsGiven)
{
    const vl::VistaCollegamento vista = vistaPiena().copiaCon({.chiuso = vl::MotivoRosterChiuso::registroNonPronto,
                                                               .errore = QStringLiteral("rete")});
    ASSERT_EQ(vista.chiuso, vl::MotivoRosterChiuso::registroNonPronto);

    const vl::VistaCollegamento contata = vista.copiaCon({.secondiRimasti = 3});
    EXPECT_EQ(contata.secondiRimasti, 3);
    EXPECT_EQ(contata.qr, vista.qr);
    EXPECT_EQ(contata.deviceId, vista.deviceId);
    EXPECT_EQ(contata.impronta, vista.impronta);
    EXPECT_EQ(contata.qrScadeMs, vista.qrScadeMs);
    EXPECT_EQ(contata.riaccoppiamento, vista.riaccoppiamento);
    EXPECT_EQ(contata.errore, QStringLiteral("rete"));
    EXPECT_EQ(contata.chiuso, vista.chiuso);
    EXPECT_TRUE(contata.pronta);

    const vl::VistaCollegamento riaperta =
            vista.copiaCon({.azzeraChiuso = true, .chiuso = vl::MotivoRosterChiuso::scrignoAssente, .inCorso = true});
    EXPECT_FALSE(riaperta.chiuso) << "azzeraChiuso wins over a given chiuso";
    EXPECT_TRUE(riaperta.inCorso);

    const vl::VistaCollegamento attiva =
            riaperta.copiaCon({.errore = QString(), .inCorso = false, .stato = vl::StatoDispositivo::active});
    EXPECT_EQ(attiva.stato, vl::StatoDispositivo::active);
    EXPECT_FALSE(attiva.inCorso);
    EXPECT_TRUE(attiva.errore.isEmpty());
    EXPECT_EQ(attiva.codiceConferma, QStringLiteral("123456"));
}

TEST(AzioniCollegamentoVere, RegeneratingEnrolsForTheClientsStudioAndTheProbeAsksTheRelay)
{
    veltest::Dispositivo dispositivo;
    const QString mio = dispositivo.deviceId(QStringLiteral("studio-1"));
    veltest::FakeBackEnd server([mio](const veltest::SeenRequest& r, int) {
        if (r.path == "/relay/devices/enroll")
            return veltest::json(200, Json{{"device_id", mio.toStdString()},
                                           {"stato", "pending"},
                                           {"codice_conferma", "654321"}});
        return veltest::json(403, Json{{"error", "dispositivo_revocato"}});
    });
    vl::AzioniCollegamentoVere azioni(veltest::clientVerso(server.origin()), dispositivo.portachiavi);

    const vl::EsitoArruolamento esito = veltest::waitOrThrow(azioni.rigenera());
    EXPECT_EQ(esito.deviceId, mio);
    EXPECT_EQ(esito.codiceConferma, QStringLiteral("654321"));
    EXPECT_EQ(veltest::waitOrThrow(azioni.stato(mio)), vl::StatoDiQui::revocato);

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/relay/devices/enroll");
    EXPECT_EQ(veltest::corpoDi(seen[0]).value("kind", ""), "desktop");
    EXPECT_FALSE(veltest::corpoDi(seen[0]).contains("invito_id"));
}

} // namespace vista_collegamento_test
