#include "vl_studio/core/envelopes/destinatario_sigillo.h"
#include "vl_studio/core/devices/portachiavi_epoche.h"
#include "vl_studio/core/devices/sigillo_non_valido.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/identita_dispositivo.h"

#include <gtest/gtest.h>

namespace portachiavi_epoche_test {

using namespace vl;
using velplat::SecretBytes;

namespace {

SecretBytes segreto(char byte)
{
    return SecretBytes::copyOf(QByteArray(32, byte));
}

nlohmann::ordered_json recordDi(IdentitaDispositivo& identita, const QString& studio)
{
    const auto& chiavi = identita.chiaviPubbliche();
    return {{"device_id", identita.deviceId(studio).toStdString()},
            {"ik_pub", chiavi.ikPub().toStdString()},
            {"ek_pub", chiavi.ekPub().toStdString()},
            {"ek_sig", chiavi.ekSig().toStdString()}};
}

} // namespace

TEST(PortachiaviEpocheTest, FirstSecretStaysAndReferencesAreTrimmed)
{
    PortachiaviEpoche anello;
    EXPECT_TRUE(anello.vuoto());
    EXPECT_TRUE(anello.deposita(AmbitoChiave::conv, 4, QStringLiteral("conv-1"), segreto('a')));
    EXPECT_FALSE(anello.deposita(AmbitoChiave::conv, 4, QStringLiteral(" conv-1 "), segreto('b')));
    EXPECT_TRUE(*anello.segreto(AmbitoChiave::conv, 4, QStringLiteral("conv-1")) == segreto('a'));
    EXPECT_EQ(anello.segreto(AmbitoChiave::studio, 4, QStringLiteral("conv-1")), std::nullopt);
    EXPECT_EQ(anello.segreto(AmbitoChiave::conv, 5, QStringLiteral("conv-1")), std::nullopt);
    EXPECT_TRUE(anello.deposita(AmbitoChiave::studio, 2, QStringLiteral("s1"), segreto('c')));
    EXPECT_TRUE(anello.deposita(AmbitoChiave::studio, 1, QStringLiteral("s1"), segreto('d')));
    EXPECT_EQ(anello.epoche(AmbitoChiave::studio, QStringLiteral("s1")), (QList<qint64>{1, 2}));
    EXPECT_EQ(anello.epoche(AmbitoChiave::studio, QStringLiteral("s2")), QList<qint64>());
    EXPECT_EQ(anello.caselle(), (QStringList{QStringLiteral("conv|conv-1"), QStringLiteral("studio|s1")}));
    EXPECT_EQ(anello.quanti(), 3);
    EXPECT_EQ(anello.toString(), QStringLiteral("PortachiaviEpoche(2 caselle, 3 chiavi)"));
}

TEST(PortachiaviEpocheTest, RefusesBadSecretsAndEpochs)
{
    PortachiaviEpoche anello;
    struct Caso {
        SecretBytes segreto;
        qint64 epoca;
        const char* codice;
    };
    const Caso casi[] = {{SecretBytes(31), 1, "segreto_non_32_byte"},
                         {segreto('a'), -1, "epoca_non_valida"},
                         {segreto('a'), qint64(1) << 53, "epoca_non_valida"}};
    for (const Caso& caso : casi) {
        try {
            anello.deposita(AmbitoChiave::studio, caso.epoca, QStringLiteral("s"), caso.segreto);
            ADD_FAILURE() << caso.codice;
        } catch (const SigilloNonValido& error) {
            EXPECT_EQ(error.codice(), QString::fromLatin1(caso.codice));
        }
    }
    EXPECT_TRUE(anello.vuoto());
}

TEST(PortachiaviEpocheTest, MissingStudioEpochsAreSortedWithRepeats)
{
    PortachiaviEpoche anello;
    EXPECT_EQ(anello.epocheMancanti({3, 1, 2}, QStringLiteral("s1")), (QList<qint64>{1, 2, 3}));
    anello.deposita(AmbitoChiave::studio, 1, QStringLiteral("s1"), segreto('a'));
    anello.deposita(AmbitoChiave::studio, 2, QStringLiteral("s1"), segreto('b'));
    anello.deposita(AmbitoChiave::conv, 3, QStringLiteral("s1"), segreto('c'));
    EXPECT_EQ(anello.epocheMancanti({3, 1, 2}, QStringLiteral("s1")), (QList<qint64>{3}));
    EXPECT_EQ(anello.epocheMancanti({4, 3, 4}, QStringLiteral("s1")), (QList<qint64>{3, 4, 4}));
}

TEST(DestinatarioSigilloTest, ReadsOnlyCompleteRecords)
{
    const nlohmann::ordered_json completo = {{"device_id", " d1 "}, {"ik_pub", "a"}, {"ek_pub", "b"}, {"ek_sig", "c"}};
    const auto letto = DestinatarioSigillo::daJson(completo);
    ASSERT_TRUE(letto.has_value());
    EXPECT_EQ(letto->deviceId, QStringLiteral("d1"));
    EXPECT_EQ(letto->toString(), QStringLiteral("DestinatarioSigillo(d1)"));
    nlohmann::ordered_json senzaFirma = completo;
    senzaFirma["ek_sig"] = "  ";
    EXPECT_FALSE(DestinatarioSigillo::daJson(senzaFirma).has_value());
    EXPECT_FALSE(DestinatarioSigillo::daJson(nlohmann::ordered_json::array()).has_value());
    EXPECT_EQ(DestinatarioSigillo::elencoDaJson(nlohmann::ordered_json::array({completo, senzaFirma, 3, completo})).size(), 2);
    EXPECT_TRUE(DestinatarioSigillo::elencoDaJson(completo).isEmpty());
}

TEST(DestinatarioSigilloTest, VerifiesIdKeyAndSignature)
{
    IdentitaDispositivo identita{SecretBytes::copyOf(QByteArray(32, 'i'))};
    IdentitaDispositivo altra{SecretBytes::copyOf(QByteArray(32, 'j'))};
    const auto genuino = *DestinatarioSigillo::daJson(recordDi(identita, QStringLiteral("studio-1")));
    EXPECT_TRUE(genuino.verifica(QStringLiteral("studio-1")));
    EXPECT_FALSE(genuino.verifica(QStringLiteral("studio-2")));

    DestinatarioSigillo firmaAltrui = genuino;
    firmaAltrui.ekSig = altra.chiaviPubbliche().ekSig();
    DestinatarioSigillo accordoAltrui = genuino;
    accordoAltrui.ekPub = altra.chiaviPubbliche().ekPub();
    DestinatarioSigillo idSbagliato = genuino;
    idSbagliato.deviceId = altra.deviceId(QStringLiteral("studio-1"));
    DestinatarioSigillo firmaCorta = genuino;
    firmaCorta.ekSig = inBase64(QByteArray(63, 's'));
    for (const auto& falso : {firmaAltrui, accordoAltrui, idSbagliato, firmaCorta})
        EXPECT_FALSE(falso.verifica(QStringLiteral("studio-1"))) << falso.toString().toStdString();
}

} // namespace portachiavi_epoche_test
