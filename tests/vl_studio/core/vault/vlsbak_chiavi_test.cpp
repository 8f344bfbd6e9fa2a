#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_codice.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_firmatario_ed25519.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/vault/vlsbak_test_support.h"

#include <QDebug>

#include <gtest/gtest.h>

namespace vlsbak_chiavi_test {

namespace {

using veltest::esitoDi;
using veltest::kCodice;
using veltest::saltFisso;
using veltest::waitOrThrow;

// Reference values computed outside this code base (Python hashlib/hmac, RFC 5869 HKDF) for
// the code kCodice and the salt 00 01 ... 0f.
constexpr char kByteDelCodice[] = "00443214c74254b635cf84653a56d7c675be77df00443214c74254b635cf";
constexpr char kChiaveBackup[] = "9066a183d8efd35329cbddaf81231d0298fe1c1b9880b168b58d169cb3d537b5";
constexpr char kChiaveSerie1[] = "e5a77a3d9c1df2cddf9684772f269aa3fa9251b82a0123b3ede58df4584b24dc";
constexpr char kChiaveSerie10[] = "e16627a2a3650b60c65d942f344bab31d5906225a66e562245c484bd998f02ae";
constexpr char kNonceIndice[] = "66b88f317efe6eff89fc42f517acce1452dbeb201224cd3a";
constexpr char kNoncePezzo0[] = "0f3137df5aa72f6f7b13c5a1da667ebd4198c9ab475a5add";
constexpr char kNoncePezzo7[] = "7d996205e819ff0caadbd21d0adf5feb07911349bae6e67a";

QByteArray hex(const velplat::SecretBytes& s)
{
    return s.view().toByteArray().toHex();
}

TEST(VlsbakCodice, TypedSpellingsNormaliseToTheCanonicalCode)
{
    const QString canonico = QString::fromLatin1(kCodice);
    const QString spellings[] = {
        canonico.toLower(),
        QStringLiteral("01234567-89abcdef-ghjkmnpq-rstvwxyz\n0123 4567 89AB CDEF"),
        QStringLiteral("\t0I23456789ABCDEFGHJKMNPQRSTVWXYZ\r\nO123456789ABCDEF "),
        QStringLiteral("0l23456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDEF"),
    };
    for (const QString& s : spellings) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(vl::vlsbakNormalizzaCodice(s), canonico);
        EXPECT_TRUE(vl::vlsbakCodiciCombaciano(s, canonico));
        EXPECT_EQ(hex(waitOrThrow(vl::vlsbakChiaveBackup(s, saltFisso()))), QByteArray(kChiaveBackup));
    }
}

TEST(VlsbakCodice, MalformedCodesNameOnlyTheProblem)
{
    const struct {
        QString testo;
        QString messaggio;
    } casi[] = {
        {QStringLiteral("U123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDEF"),
         QStringLiteral("carattere \"U\" non appartiene al codice di recupero")},
        {QStringLiteral("u123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDEF"),
         QStringLiteral("carattere \"U\" non appartiene al codice di recupero")},
        {QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDE_"),
         QStringLiteral("carattere \"_\" non appartiene al codice di recupero")},
        {QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDE"),
         QStringLiteral("il codice di recupero ha 47 caratteri invece di 48")},
        {QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ0123456789ABCDEF0"),
         QStringLiteral("il codice di recupero ha 49 caratteri invece di 48")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.testo.toStdString());
        try {
            vl::vlsbakNormalizzaCodice(caso.testo);
            ADD_FAILURE() << "accepted";
        } catch (const vl::VlsbakException& e) {
            EXPECT_EQ(e.codice(), QStringLiteral("CODICE_FORMA"));
            EXPECT_EQ(e.messaggio(), caso.messaggio);
        }
        EXPECT_FALSE(vl::vlsbakCodiciCombaciano(caso.testo, caso.testo));
    }
}

TEST(VlsbakCodice, CodeBytesPackFiveBitsASymbol)
{
    EXPECT_EQ(hex(vl::vlsbakByteDelCodice(QString(48, QLatin1Char('0')))), QByteArray(30, '\0').toHex());
    EXPECT_EQ(hex(vl::vlsbakByteDelCodice(QString(48, QLatin1Char('Z')))), QByteArray(30, '\xFF').toHex());
    EXPECT_EQ(hex(vl::vlsbakByteDelCodice(QString::fromLatin1(kCodice))), QByteArray(kByteDelCodice));
}

TEST(VlsbakCodice, GenerationTakesTheLowFiveBitsOfEachRandomByte)
{
    QByteArray casuali;
    for (int i = 0; i < 48; ++i)
        casuali += char(i * 37 + 200);
    const vl::VlsbakCodiceRecupero codice = vl::vlsbakGeneraCodice([&](qsizetype n) { return casuali.first(n); });
    ASSERT_EQ(codice.testo().size(), 48);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(codice.testo().at(i), QLatin1Char(vl::kVlsbakAlfabetoCodice[uchar(casuali[i]) & 0x1F]));
    EXPECT_EQ(vl::vlsbakNormalizzaCodice(vl::vlsbakGeneraCodice().testo()).size(), 48);
}

TEST(VlsbakCodice, TextFormNeverShowsTheCode)
{
    const vl::VlsbakCodiceRecupero codice(QString::fromLatin1(kCodice));
    EXPECT_EQ(codice.toString(), QStringLiteral("VlsbakCodiceRecupero(48 caratteri, non stampati)"));
    QString registrato;
    QDebug(&registrato) << codice;
    EXPECT_FALSE(registrato.contains(QStringLiteral("0123456789")));
    EXPECT_TRUE(registrato.contains(QStringLiteral("non stampati")));
}

TEST(VlsbakChiavi, DerivationsMatchTheReferenceValues)
{
    const velplat::SecretBytes backup = waitOrThrow(vl::vlsbakChiaveBackup(QString::fromLatin1(kCodice), saltFisso()));
    EXPECT_EQ(hex(backup), QByteArray(kChiaveBackup));
    const velplat::SecretBytes serie1 = waitOrThrow(vl::vlsbakChiaveSnapshot(backup, saltFisso(), 1));
    EXPECT_EQ(hex(serie1), QByteArray(kChiaveSerie1));
    EXPECT_EQ(hex(waitOrThrow(vl::vlsbakChiaveSnapshot(backup, saltFisso(), 10))), QByteArray(kChiaveSerie10));
    EXPECT_NE(hex(waitOrThrow(vl::vlsbakChiaveSnapshot(backup, saltFisso(), 2))), QByteArray(kChiaveSerie1));
    EXPECT_EQ(waitOrThrow(vl::vlsbakNonceIndice(serie1)).toHex(), QByteArray(kNonceIndice));
    EXPECT_EQ(waitOrThrow(vl::vlsbakNoncePezzo(serie1, 0)).toHex(), QByteArray(kNoncePezzo0));
    EXPECT_EQ(waitOrThrow(vl::vlsbakNoncePezzo(serie1, 7)).toHex(), QByteArray(kNoncePezzo7));
}

TEST(VlsbakChiavi, WrongSaltIsRefusedBeforeTheCodeIsRead)
{
    const veltest::EsitoVlsbak esito =
        esitoDi(vl::vlsbakChiaveBackup(QStringLiteral("non è un codice"), saltFisso().first(15)));
    EXPECT_EQ(esito.codice, QStringLiteral("CAMPO"));
    EXPECT_EQ(esito.messaggio, QStringLiteral("salt deve essere 16 byte"));
    EXPECT_EQ(esitoDi(vl::vlsbakChiaveBackup(QStringLiteral("corto"), saltFisso())).codice,
              QStringLiteral("CODICE_FORMA"));
}

TEST(VlsbakChiavi, SealingAndOpening)
{
    const velplat::SecretBytes chiave = velplat::SecretBytes::copyOf(QByteArray(32, '\x07'));
    const QByteArray nonce(24, '\x09');
    const struct {
        QByteArray chiaro;
    } casi[] = {{QByteArray()}, {QByteArray("indice")}, {veltest::pattern(200000)}};
    for (const auto& caso : casi) {
        const QByteArray sigillato = waitOrThrow(vl::vlsbakCifra("aad", caso.chiaro, chiave, nonce));
        EXPECT_EQ(sigillato.size(), caso.chiaro.size() + 16);
        EXPECT_EQ(waitOrThrow(vl::vlsbakDecifra("aad", chiave, sigillato, QStringLiteral("X"), nonce)), caso.chiaro);
        // Other additional data: the caller's code, no message.
        const veltest::EsitoVlsbak esito =
            esitoDi(vl::vlsbakDecifra("altro", chiave, sigillato, QStringLiteral("PEZZO_ALTERATO"), nonce));
        EXPECT_EQ(esito.codice, QStringLiteral("PEZZO_ALTERATO"));
        EXPECT_FALSE(esito.messaggio.has_value());
    }
    const veltest::EsitoVlsbak corto =
        esitoDi(vl::vlsbakDecifra("aad", chiave, QByteArray(15, 'x'), QStringLiteral("X"), nonce));
    EXPECT_EQ(corto.codice, QStringLiteral("TRONCATO"));
    EXPECT_EQ(corto.messaggio, QStringLiteral("pezzo più corto del proprio tag"));
}

// RFC 8032, section 7.1, test 1 (empty message).
TEST(VlsbakFirmatario, SignsAsEd25519OverItsSeed)
{
    const QByteArray seme =
        QByteArray::fromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
    const vl::VlsbakFirmatarioEd25519 firmatario =
        vl::VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes::copyOf(seme));
    EXPECT_EQ(waitOrThrow(firmatario.chiavePubblica()).toHex(),
              QByteArray("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"));
    EXPECT_EQ(waitOrThrow(firmatario.firma(QByteArray())).toHex(),
              QByteArray("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46"
                         "bd25bf5f0595bbe24655141438e7a100b"));
}

TEST(VlsbakFirmatario, SeedMustBe32Bytes)
{
    for (const qsizetype n : {31, 33, 0}) {
        try {
            vl::VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes(n));
            ADD_FAILURE() << n;
        } catch (const vl::VlsbakException& e) {
            EXPECT_EQ(e.codice(), QStringLiteral("CAMPO"));
            EXPECT_EQ(e.messaggio(), QStringLiteral("il seme Ed25519 deve essere 32 byte"));
        }
    }
    const vl::VlsbakFirmatarioEd25519 nuovo =
        vl::VlsbakFirmatarioEd25519::nuova([](qsizetype n) { return QByteArray(n, '\x03'); });
    EXPECT_EQ(nuovo.seme().view(), QByteArrayView(QByteArray(32, '\x03')));
}

} // namespace

} // namespace vlsbak_chiavi_test
