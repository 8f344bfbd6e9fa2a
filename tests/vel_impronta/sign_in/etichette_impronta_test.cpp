#include "vel_impronta/sign_in/impostazioni_impronta.h"
#include "vel_impronta/sign_in/servizio_impronta_accesso.h"

#include "platform/crypto/ed25519_key_pair.h"
#include "platform/prefs/preferences.h"

#include "tests/support/task_wait.h"
#include "tests/vel_impronta/support/porta_di_prova.h"

#include <gtest/gtest.h>

namespace etichette_impronta_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(EtichetteImprontaTest, SettingsDefaultToTheConstantsAndFollowAStoredValue)
{
    const std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    struct Caso {
        const char* nome;
        const QString* chiave;
        QString (*leggi)(const velplat::Preferences*);
        QString predefinita;
    };
    const Caso casi[] = {
        {"protocol label", &velimp::kPrefEtichettaProtocollo, &velimp::etichettaProtocolloImpronta,
         QString::fromLatin1(velimp::kEtichettaProtocolloImpronta)},
        {"device label", &velimp::kPrefEtichettaDispositivo, &velimp::etichettaDispositivoImpronta,
         QString::fromLatin1(velimp::kEtichettaDispositivo)},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(caso.leggi(nullptr), caso.predefinita);
        EXPECT_EQ(caso.leggi(prefs.get()), caso.predefinita);
        prefs->setString(*caso.chiave, QStringLiteral("   "));
        EXPECT_EQ(caso.leggi(prefs.get()), caso.predefinita) << "a blank setting keeps the default";
        prefs->setString(*caso.chiave, QStringLiteral("altro-v9"));
        EXPECT_EQ(caso.leggi(prefs.get()), QStringLiteral("altro-v9"));
    }
    EXPECT_FALSE(QString::fromLatin1(velimp::kEtichettaProtocolloImpronta).isEmpty());
}

QCoro::Task<bool> esitoFisso(bool valore)
{
    co_return valore;
}

// Signs in with one remembered key and answers the signed text's verification under `etichetta`.
bool firmaVerificataCon(velplat::Preferences* prefs, const QString& etichetta)
{
    auto archivio = std::make_shared<veltest::ArchivioDiProva>();
    auto porta = std::make_shared<veltest::PortaDiProva>();
    const velplat::Ed25519KeyPair coppia = velplat::Ed25519KeyPair::generate();
    const velimp::ChiaveImpronta chiave{QStringLiteral("k7"), QString::fromLatin1(coppia.seed().view().toByteArray().toBase64()),
                                        QStringLiteral("o@nord.it"), QStringLiteral("nord"), QStringLiteral("Nord"),
                                        QStringLiteral("studio"), 1};
    archivio->testo = velimp::inTesto({chiave});
    velimp::ServizioImprontaAccesso servizio(archivio, porta);
    if (prefs)
        servizio.setPreferenze([prefs]() -> velplat::Preferences& { return *prefs; });
    velimp::ServizioImprontaAccesso::Conferma si = [] { return esitoFisso(true); };
    velimp::ServizioImprontaAccesso::Accedi accedi = [](Json) { return esitoFisso(true); };
    const velimp::EsitoEntraImpronta esito = veltest::waitOrThrow(servizio.entra(QStringLiteral("k7"), si, accedi));
    EXPECT_EQ(esito, velimp::EsitoEntraImpronta::entrato);
    return velplat::ed25519Verify(coppia.publicKey(),
                                  velimp::testoDaFirmareImpronta(etichetta, QStringLiteral("k7"), porta->ultimaSfida),
                                  QByteArray::fromBase64(porta->ultimaFirma.toLatin1()));
}

TEST(EtichetteImprontaTest, TheStoredProtocolLabelIsWhatGetsSigned)
{
    const std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    const QString predefinita = velimp::etichettaProtocolloImpronta(prefs.get());
    EXPECT_TRUE(firmaVerificataCon(prefs.get(), predefinita));
    EXPECT_TRUE(firmaVerificataCon(nullptr, predefinita));

    prefs->setString(velimp::kPrefEtichettaProtocollo, QStringLiteral("velarion-impronta-v2"));
    const QString cambiata = velimp::etichettaProtocolloImpronta(prefs.get());
    EXPECT_EQ(cambiata, QStringLiteral("velarion-impronta-v2"));
    EXPECT_TRUE(firmaVerificataCon(prefs.get(), cambiata));
    EXPECT_FALSE(firmaVerificataCon(prefs.get(), predefinita));
}

} // namespace

} // namespace etichette_impronta_test
