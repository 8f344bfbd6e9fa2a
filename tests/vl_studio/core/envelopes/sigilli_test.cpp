#include "vl_studio/core/envelopes/sigilli.h"
#include "vl_studio/core/devices/sigillo_non_valido.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/etichette_crittografiche.h"

#include "platform/crypto/hkdf_sha256.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <functional>

namespace sigilli_test {

using namespace vl;
using velplat::SecretBytes;

namespace {

SecretBytes chiave(char byte = 'k')
{
    return SecretBytes::copyOf(QByteArray(32, byte));
}

// The reason code of what `azione` throws, or "<ok>".
QString codiceDi(const std::function<void()>& azione)
{
    try {
        azione();
    } catch (const SigilloNonValido& error) {
        return error.codice();
    }
    return QStringLiteral("<ok>");
}

QString sigillaEpoca(const QByteArray& payload, const QString& contesto = QStringLiteral("conv-1"), qint64 epoca = 5)
{
    return veltest::waitOrThrow(sigillaConChiaveDiEpoca(payload, chiave(), contesto, epoca));
}

QByteArray apriEpoca(const QString& sigillo, const QString& contesto = QStringLiteral("conv-1"))
{
    return veltest::waitOrThrow(apriConChiaveDiEpoca(chiave(), contesto, sigillo));
}

QString testo(const QByteArray& bytes)
{
    return inBase64(bytes);
}

std::shared_ptr<IdentitaDispositivo> identita(char byte)
{
    return std::make_shared<IdentitaDispositivo>(SecretBytes::copyOf(QByteArray(32, byte)));
}

struct Wrap {
    std::shared_ptr<IdentitaDispositivo> destinatario = identita('d');
    QString deviceId = destinatario->deviceId(QStringLiteral("studio-1"));
    QString testo;
    SecretBytes segreto = chiave('s');

    Wrap()
    {
        testo = veltest::waitOrThrow(sigillaVersoDispositivo(AmbitoChiave::conv, deviceId,
                                                             destinatario->chiaviPubbliche().ekPub(), 7,
                                                             QStringLiteral("conv-9"), segreto));
    }
    SecretBytes apri(const std::shared_ptr<IdentitaDispositivo>& chi, AmbitoChiave ambito, const QString& id,
                     qint64 epoca, const QString& riferimento, const QString& wrap) const
    {
        return veltest::waitOrThrow(apriVersoDispositivo(chi, ambito, id, epoca, riferimento, wrap));
    }
};

} // namespace

TEST(SigilloEpocaTest, LayoutIsHeaderNonceCiphertextTag)
{
    const QByteArray bytes = *daBase64(sigillaEpoca("payload!", QStringLiteral("conv-1"), 0x0102030405));
    ASSERT_EQ(bytes.size(), 46 + 8);
    EXPECT_EQ(bytes.left(8), QByteArray("VELEPOC1"));
    EXPECT_EQ(bytes.mid(8, 10).toHex(), QByteArray("01000000000102030405"));
    EXPECT_EQ(apriEpoca(testo(bytes)), QByteArray("payload!"));
    EXPECT_NE(sigillaEpoca("payload!"), sigillaEpoca("payload!"));
}

TEST(SigilloEpocaTest, EmptyPayloadIsExactly46BytesAndOneLessIsTooShort)
{
    const QByteArray bytes = *daBase64(sigillaEpoca(QByteArray()));
    ASSERT_EQ(bytes.size(), 46);
    EXPECT_EQ(apriEpoca(testo(bytes)), QByteArray());
    EXPECT_EQ(codiceDi([&] { apriEpoca(testo(bytes.left(45))); }), QStringLiteral("troppo_corto"));
}

TEST(SigilloEpocaTest, EveryChangedByteIsRefusedWithItsReason)
{
    const QByteArray bytes = *daBase64(sigillaEpoca("a payload of some length"));
    for (int i = 0; i < bytes.size(); ++i) {
        QByteArray toccato = bytes;
        toccato[i] = char(toccato[i] ^ 0x01);
        const QString atteso = i < 8 ? QStringLiteral("magic_non_epoca")
            : i == 8                 ? QStringLiteral("versione_sconosciuta")
                                     : QStringLiteral("autenticazione_fallita");
        EXPECT_EQ(codiceDi([&] { apriEpoca(testo(toccato)); }), atteso) << "byte " << i;
    }
}

TEST(SigilloEpocaTest, BadInputsGiveTheirCodes)
{
    const QString buono = sigillaEpoca("x");
    struct Caso {
        const char* nome;
        std::function<void()> azione;
        const char* codice;
    };
    const Caso casi[] = {
        {"other context", [&] { apriEpoca(buono, QStringLiteral("conv-2")); }, "autenticazione_fallita"},
        {"empty text", [&] { apriEpoca(QStringLiteral("  ")); }, "troppo_corto"},
        {"not base64", [&] { apriEpoca(QStringLiteral("VELEPOC1!!")); }, "non_base64"},
        {"a wrap", [&] { apriEpoca(testo(QByteArray("VELWRAP1") + QByteArray(80, '\1'))); }, "magic_non_epoca"},
        {"short key to open",
         [&] { veltest::waitOrThrow(apriConChiaveDiEpoca(SecretBytes::copyOf("short"), QStringLiteral("c"), buono)); },
         "chiave_non_32_byte"},
        {"short key to seal",
         [&] { veltest::waitOrThrow(sigillaConChiaveDiEpoca("x", SecretBytes::copyOf("short"), QStringLiteral("c"), 1)); },
         "chiave_non_32_byte"},
        {"epoch -1", [&] { sigillaEpoca("x", QStringLiteral("c"), -1); }, "epoca_non_valida"},
        {"epoch 2^53", [&] { sigillaEpoca("x", QStringLiteral("c"), kEpocaMassima + 1); }, "epoca_non_valida"},
        {"epoch 0", [&] { sigillaEpoca("x", QStringLiteral("c"), 0); }, "<ok>"},
        {"epoch 2^53-1", [&] { sigillaEpoca("x", QStringLiteral("c"), kEpocaMassima); }, "<ok>"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(codiceDi(caso.azione), QString::fromLatin1(caso.codice)) << caso.nome;
}

TEST(SigilloEpocaTest, LargePayloadRoundTripsThroughTheWorker)
{
    QByteArray grande(200000, Qt::Uninitialized);
    for (int i = 0; i < grande.size(); ++i)
        grande[i] = char(i % 251);
    EXPECT_EQ(apriEpoca(sigillaEpoca(grande)), grande);
}

TEST(SigilloWrapTest, WrapIs110BytesAndOpensOnlyWithEveryBindingRight)
{
    const Wrap wrap;
    const QByteArray bytes = *daBase64(wrap.testo);
    ASSERT_EQ(bytes.size(), 110);
    EXPECT_EQ(bytes.left(8), QByteArray("VELWRAP1"));
    EXPECT_EQ(bytes.mid(8, 10).toHex(), QByteArray("01020000000000000007"));
    const auto io = wrap.destinatario;
    EXPECT_TRUE(wrap.apri(io, AmbitoChiave::conv, wrap.deviceId, 7, QStringLiteral(" conv-9 "), wrap.testo)
                == wrap.segreto);

    struct Caso {
        const char* nome;
        std::shared_ptr<IdentitaDispositivo> chi;
        AmbitoChiave ambito;
        QString deviceId;
        qint64 epoca;
        QString riferimento;
    };
    const Caso casi[] = {
        {"scope reference", io, AmbitoChiave::conv, wrap.deviceId, 7, QStringLiteral("conv-8")},
        {"epoch", io, AmbitoChiave::conv, wrap.deviceId, 8, QStringLiteral("conv-9")},
        {"scope", io, AmbitoChiave::studio, wrap.deviceId, 7, QStringLiteral("conv-9")},
        {"device id", io, AmbitoChiave::conv, io->deviceId(QStringLiteral("studio-2")), 7, QStringLiteral("conv-9")},
        {"identity", identita('e'), AmbitoChiave::conv, wrap.deviceId, 7, QStringLiteral("conv-9")},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(codiceDi([&] { wrap.apri(caso.chi, caso.ambito, caso.deviceId, caso.epoca, caso.riferimento, wrap.testo); }),
                  QStringLiteral("autenticazione_fallita"))
            << caso.nome;
    }
}

TEST(SigilloWrapTest, EveryChangedByteIsRefusedWithItsReason)
{
    const Wrap wrap;
    const QByteArray bytes = *daBase64(wrap.testo);
    for (int i = 0; i < bytes.size(); ++i) {
        QByteArray toccato = bytes;
        toccato[i] = char(toccato[i] ^ 0x01);
        const QString atteso = i < 8 ? QStringLiteral("magic_non_wrap")
            : i == 8                 ? QStringLiteral("versione_sconosciuta")
                                     : QStringLiteral("autenticazione_fallita");
        const QString codice = codiceDi(
            [&] { wrap.apri(wrap.destinatario, AmbitoChiave::conv, wrap.deviceId, 7, QStringLiteral("conv-9"), testo(toccato)); });
        // A changed ephemeral key may land on a low-order point: then the agreement fails first.
        if (i >= 18 && i < 50 && codice == QStringLiteral("accordo_fallito"))
            continue;
        EXPECT_EQ(codice, atteso) << "byte " << i;
    }
    EXPECT_EQ(codiceDi([&] {
                  wrap.apri(wrap.destinatario, AmbitoChiave::conv, wrap.deviceId, 7, QStringLiteral("conv-9"),
                            testo(bytes.left(77)));
              }),
              QStringLiteral("troppo_corto"));
}

TEST(SigilloWrapTest, BadArgumentsGiveTheirCodesInOrder)
{
    const auto dest = identita('d');
    const QString ek = dest->chiaviPubbliche().ekPub();
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    auto sigilla = [&](const SecretBytes& segreto, const QString& deviceId, const QString& pub, qint64 epoca,
                       const QString& riferimento) {
        veltest::waitOrThrow(sigillaVersoDispositivo(AmbitoChiave::studio, deviceId, pub, epoca, riferimento, segreto));
    };
    struct Caso {
        const char* nome;
        std::function<void()> azione;
        const char* codice;
    };
    const Caso casi[] = {
        {"secret 31 bytes", [&] { sigilla(SecretBytes(31), QString(), QString(), -1, QString()); }, "segreto_non_32_byte"},
        {"no reference", [&] { sigilla(chiave(), QString(), QString(), -1, QStringLiteral(" ")); }, "scope_ref_mancante"},
        {"no device id", [&] { sigilla(chiave(), QStringLiteral(" "), QString(), -1, QStringLiteral("s")); }, "device_id_mancante"},
        {"bad epoch", [&] { sigilla(chiave(), id, QString(), -1, QStringLiteral("s")); }, "epoca_non_valida"},
        {"empty key", [&] { sigilla(chiave(), id, QString(), 1, QStringLiteral("s")); }, "chiave_pub_malformata"},
        {"31-byte key", [&] { sigilla(chiave(), id, inBase64(QByteArray(31, 'p')), 1, QStringLiteral("s")); }, "chiave_pub_malformata"},
        {"low-order key", [&] { sigilla(chiave(), id, inBase64(QByteArray(32, '\0')), 1, QStringLiteral("s")); }, "accordo_fallito"},
        {"44-byte key", [&] { sigilla(chiave(), id, inBase64(QByteArray(12, '\x30') + *daBase64(ek)), 1, QStringLiteral("s")); }, "<ok>"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(codiceDi(caso.azione), QString::fromLatin1(caso.codice)) << caso.nome;
}

TEST(SigilloWrapTest, KeyGivenInDerFormWrapsToItsLast32Bytes)
{
    const auto dest = identita('d');
    const QString id = dest->deviceId(QStringLiteral("studio-1"));
    const QString der = inBase64(QByteArray(12, '\x30') + dest->pubblicaDiAccordo());
    const QString wrap = veltest::waitOrThrow(
        sigillaVersoDispositivo(AmbitoChiave::studio, id, der, 3, QStringLiteral("studio-1"), chiave('z')));
    EXPECT_TRUE(veltest::waitOrThrow(apriVersoDispositivo(dest, AmbitoChiave::studio, id, 3, QStringLiteral("studio-1"), wrap))
                == chiave('z'));
}

TEST(IntestazioneSigilloTest, ReadersGiveMagicScopeAndEpoch)
{
    const Wrap wrap;
    const QString epoca = sigillaEpoca("x", QStringLiteral("c"), 42);
    EXPECT_EQ(magicDiUnSigillo(wrap.testo), QStringLiteral("VELWRAP1"));
    EXPECT_EQ(magicDiUnSigillo(epoca), QStringLiteral("VELEPOC1"));
    EXPECT_EQ(ambitoDiUnSigillo(wrap.testo), AmbitoChiave::conv);
    EXPECT_EQ(ambitoDiUnSigillo(epoca), std::nullopt);
    EXPECT_EQ(epocaDiUnSigillo(wrap.testo), 7);
    EXPECT_EQ(epocaDiUnSigillo(epoca), 42);

    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* codice;
    };
    const QByteArray base = QByteArray("VELEPOC1") + char(1) + char(0);
    const Caso casi[] = {
        {"largest epoch", base + QByteArray::fromHex("001FFFFFFFFFFFFF"), "<ok>"},
        {"epoch 2^53", base + QByteArray::fromHex("0020000000000000"), "epoca_fuori_scala"},
        {"17 bytes", base + QByteArray(7, '\0'), "troppo_corto"},
        {"unknown magic", QByteArray("VELBLOB1") + char(1) + char(0) + QByteArray(8, '\0'), "magic_sconosciuto"},
        {"version 2", QByteArray("VELWRAP1") + char(2) + char(1) + QByteArray(8, '\0'), "versione_sconosciuta"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(codiceDi([&] { epocaDiUnSigillo(testo(caso.bytes)); }), QString::fromLatin1(caso.codice)) << caso.nome;
    EXPECT_EQ(epocaDiUnSigillo(testo(casi[0].bytes)), kEpocaMassima);
}

TEST(ChiaveMessaggioTest, IsTheLabelledHkdfOfTheConversationSecret)
{
    const SecretBytes derivata = veltest::waitOrThrow(derivaChiaveMessaggio(chiave('c'), QStringLiteral(" conv-3 "), 12));
    const QByteArray info = QByteArray(etichette::kChiaveMessaggio) + "|conv-3|12";
    EXPECT_TRUE(derivata == velplat::hkdfSha256(QByteArray(32, 'c'), etichette::kChiaveMessaggio, info, 32));
    EXPECT_FALSE(derivata == veltest::waitOrThrow(derivaChiaveMessaggio(chiave('c'), QStringLiteral("conv-3"), 13)));
    EXPECT_EQ(codiceDi([&] { veltest::waitOrThrow(derivaChiaveMessaggio(SecretBytes(16), QStringLiteral("c"), 1)); }),
              QStringLiteral("ck_non_32_byte"));
    EXPECT_EQ(codiceDi([&] { veltest::waitOrThrow(derivaChiaveMessaggio(chiave(), QStringLiteral(" "), 1)); }),
              QStringLiteral("conv_ref_mancante"));
    EXPECT_EQ(codiceDi([&] { veltest::waitOrThrow(derivaChiaveMessaggio(chiave(), QStringLiteral("c"), -1)); }),
              QStringLiteral("epoca_non_valida"));
}

TEST(SigilloNonValidoTest, TextFormCarriesTheCode)
{
    EXPECT_EQ(SigilloNonValido(QStringLiteral("troppo_corto")).toString(),
              QStringLiteral("SigilloNonValido(sigillo_non_valido:troppo_corto)"));
}

} // namespace sigilli_test
