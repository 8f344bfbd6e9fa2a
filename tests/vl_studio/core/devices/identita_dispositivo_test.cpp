#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/etichette_crittografiche.h"
#include "vl_studio/core/devices/identita_dispositivo.h"

#include "platform/crypto/ed25519_key_pair.h"
#include "platform/crypto/hkdf_sha256.h"
#include "platform/crypto/sha256.h"
#include "platform/crypto/x25519_key_pair.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace identita_dispositivo_test {

using namespace vl;

namespace {

IdentitaDispositivo identitaDi(char byte)
{
    return IdentitaDispositivo(velplat::SecretBytes::copyOf(QByteArray(32, byte)));
}

} // namespace

TEST(IdentitaDispositivoTest, KeysAreTheHkdfDerivationsOfTheSeed)
{
    const QByteArray seme(32, '\x42');
    IdentitaDispositivo identita{velplat::SecretBytes::copyOf(seme)};
    const auto ik = velplat::Ed25519KeyPair::fromSeed(
        velplat::hkdfSha256(seme, etichette::kFamigliaRoster, etichette::kChiaveIdentita, 32).view());
    const auto ek = velplat::X25519KeyPair::fromPrivateKey(
        velplat::hkdfSha256(seme, etichette::kFamigliaRoster, etichette::kChiaveAccordo, 32).view());
    const ChiaviPubblicheDispositivo& chiavi = identita.chiaviPubbliche();
    EXPECT_EQ(chiavi.ikPub(), inBase64(ik.publicKey()));
    EXPECT_EQ(chiavi.ekPub(), inBase64(ek.publicKey()));
    EXPECT_EQ(identita.pubblicaDiAccordo(), ek.publicKey());
    EXPECT_NE(chiavi.ikPub(), chiavi.ekPub());

    const auto corpo = chiavi.comeCorpo();
    EXPECT_EQ(corpo.dump(), "{\"ik_pub\":\"" + chiavi.ikPub().toStdString() + "\",\"ek_pub\":\""
                                + chiavi.ekPub().toStdString() + "\",\"ek_sig\":\"" + chiavi.ekSig().toStdString()
                                + "\"}");
}

TEST(IdentitaDispositivoTest, AgreementSignatureVerifiesOnlyOverTheAgreementKey)
{
    IdentitaDispositivo identita = identitaDi('\x01');
    const auto& chiavi = identita.chiaviPubbliche();
    const QByteArray ik = *daBase64(chiavi.ikPub());
    const QByteArray ek = *daBase64(chiavi.ekPub());
    const QByteArray firma = *daBase64(chiavi.ekSig());
    EXPECT_EQ(firma.size(), 64);
    EXPECT_TRUE(velplat::ed25519Verify(ik, ek, firma));
    QByteArray altro = ek;
    altro[0] = char(altro[0] ^ 1);
    EXPECT_FALSE(velplat::ed25519Verify(ik, altro, firma));
}

TEST(IdentitaDispositivoTest, AgreementMatchesThePeersComputation)
{
    IdentitaDispositivo a = identitaDi('\x0a');
    IdentitaDispositivo b = identitaDi('\x0b');
    EXPECT_TRUE(a.accordoCon(b.pubblicaDiAccordo()) == b.accordoCon(a.pubblicaDiAccordo()));
}

TEST(IdentitaDispositivoTest, SeedOfWrongLengthIsAnArgumentError)
{
    try {
        IdentitaDispositivo identita{velplat::SecretBytes::copyOf(QByteArray(31, 'x'))};
        FAIL() << "accepted a 31-byte seed";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "il seme del dispositivo deve essere 32 byte");
    }
}

TEST(IdentitaDispositivoTest, TextFormsNeverShowKeyMaterial)
{
    IdentitaDispositivo identita = identitaDi('\x07');
    EXPECT_EQ(identita.toString(), QStringLiteral("IdentitaDispositivo(seme non stampabile)"));
    const auto& chiavi = identita.chiaviPubbliche();
    EXPECT_EQ(chiavi.toString(), QStringLiteral("ChiaviPubblicheDispositivo(") + identita.impronta() + QStringLiteral(")"));
}

TEST(DeviceIdTest, IsTheTruncatedHashOfLabelStudioAndKeyText)
{
    IdentitaDispositivo identita = identitaDi('\x03');
    const QString ik = identita.chiaviPubbliche().ikPub();
    const QString id = identita.deviceId(QStringLiteral("studio-7"));
    const QByteArray testo = etichette::deviceId() + "|studio-7|" + ik.toUtf8();
    EXPECT_EQ(id, QString::fromLatin1(velplat::sha256(testo).toHex().left(32)));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());
    EXPECT_NE(identita.deviceId(QStringLiteral("studio-8")), id);
    EXPECT_EQ(deviceIdDa(QStringLiteral("  studio-7 "), QStringLiteral(" ") + ik + QStringLiteral(" ")), id);

    struct Caso {
        QString studio, chiave;
    };
    const Caso vuoti[] = {{QString(), ik}, {QStringLiteral("   "), ik}, {QStringLiteral("studio-7"), QStringLiteral("  ")}};
    for (const Caso& caso : vuoti)
        EXPECT_EQ(deviceIdDa(caso.studio, caso.chiave), QString());
}

TEST(ImprontaTest, EightGroupsOfUpperCaseHexOfTheKeyHash)
{
    IdentitaDispositivo identita = identitaDi('\x05');
    const QString impronta = identita.impronta();
    ASSERT_EQ(impronta.size(), 39);
    for (int posizione : {5, 10, 15, 20, 25, 30, 35})
        EXPECT_EQ(impronta.at(posizione - 1), QLatin1Char(' ')) << posizione;
    const QByteArray grezza = *daBase64(identita.chiaviPubbliche().ikPub());
    EXPECT_EQ(QString(impronta).remove(QLatin1Char(' ')),
              QString::fromLatin1(velplat::sha256(grezza).toHex().left(32)).toUpper());
    EXPECT_EQ(improntaLeggibile(QStringLiteral("not base64")), QString());
    EXPECT_EQ(improntaLeggibile(inBase64(QByteArray(20, 'x'))), QString());
}

TEST(GrezzaDaBase64Test, AcceptsOnly32Or44ByteValues)
{
    const QByteArray chiave(32, '\x5a');
    struct Caso {
        const char* nome;
        std::optional<QString> testo;
        std::optional<QByteArray> atteso;
    };
    const Caso casi[] = {
        {"missing", std::nullopt, std::nullopt},
        {"blank", QStringLiteral("  "), std::nullopt},
        {"32 bytes", inBase64(chiave), chiave},
        {"44 bytes", inBase64(QByteArray(12, '\x01') + chiave), chiave},
        {"31 bytes", inBase64(chiave.left(31)), std::nullopt},
        {"not base64", QStringLiteral("@@@@"), std::nullopt},
        {"no padding", inBase64(chiave).remove(QLatin1Char('=')), std::nullopt},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(grezzaDaBase64(caso.testo), caso.atteso) << caso.nome;
    EXPECT_EQ(grezzaDaBase64Lunga(inBase64(QByteArray(64, 's'))), QByteArray(64, 's'));
    EXPECT_EQ(grezzaDaBase64Lunga(inBase64(QByteArray(63, 's'))), std::nullopt);
}

} // namespace identita_dispositivo_test
