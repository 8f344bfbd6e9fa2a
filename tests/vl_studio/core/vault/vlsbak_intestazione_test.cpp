#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_intestazione.h"

#include "platform/crypto/sha256.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace vlsbak_intestazione_test {

namespace {

using vl::VlsbakException;
using vl::VlsbakIntestazione;

VlsbakIntestazione intestazioneCompleta()
{
    VlsbakIntestazione h;
    h.serie = 0x0102030405060708;
    h.serieBase = 7;
    h.creatoMs = 1700000000123;
    h.deviceId = QByteArray(16, '\xD1');
    h.studioId = QByteArray(16, '\x5E');
    h.salt = QByteArray(16, '\xA5');
    h.numeroPezzi = 3;
    h.dimensionePezzo = 1048576;
    h.byteInChiaro = 2097163;
    h.merkleRoot = QByteArray(32, '\x7C');
    h.lunghezzaIndice = 517;
    h.chiaveVerifica = QByteArray(32, '\xEE');
    return h;
}

TEST(VlsbakIntestazione, EncodesEveryFieldAtItsOffsetBigEndian)
{
    const QByteArray b = intestazioneCompleta().parteFirmata();
    ASSERT_EQ(b.size(), 172);
    EXPECT_EQ(b.first(7), QByteArray("VLSBAK1"));
    EXPECT_EQ(b.mid(7, 5).toHex(), QByteArray("0101010103"));
    EXPECT_EQ(b.mid(12, 4).toHex(), QByteArray("00010000"));
    EXPECT_EQ(b.mid(16, 16), QByteArray(16, '\xA5'));
    EXPECT_EQ(b.mid(32, 8).toHex(), QByteArray("0102030405060708"));
    EXPECT_EQ(b.mid(40, 8).toHex(), QByteArray("0000000000000007"));
    EXPECT_EQ(qFromBigEndian<quint64>(b.constData() + 48), 1700000000123u);
    EXPECT_EQ(b.mid(56, 16), QByteArray(16, '\xD1'));
    EXPECT_EQ(b.mid(72, 16), QByteArray(16, '\x5E'));
    EXPECT_EQ(b.mid(88, 8).toHex(), QByteArray("0000000300100000"));
    EXPECT_EQ(qFromBigEndian<quint64>(b.constData() + 96), 2097163u);
    EXPECT_EQ(b.mid(104, 32), QByteArray(32, '\x7C'));
    EXPECT_EQ(b.mid(136, 4).toHex(), QByteArray("00000205"));
    EXPECT_EQ(b.mid(140, 32), QByteArray(32, '\xEE'));
}

TEST(VlsbakIntestazione, DecodesWhatItEncodesKeepingUncheckedParameters)
{
    VlsbakIntestazione h = intestazioneCompleta();
    h.parametroA = 9;
    h.parametroB = 200;
    h.parametroC = 0xFFFFFFFF;
    h.numeroPezzi = 2147483648;
    h.lunghezzaIndice = 4294967295;
    QByteArray b = h.parteFirmata() + QByteArray("resto ignorato");
    b[9] = char(0x77);
    const VlsbakIntestazione d = VlsbakIntestazione::dallaParteFirmata(b);
    EXPECT_EQ(d.serie, h.serie);
    EXPECT_EQ(d.serieBase, 7);
    EXPECT_EQ(d.creatoMs, h.creatoMs);
    EXPECT_EQ(d.deviceId, h.deviceId);
    EXPECT_EQ(d.studioId, h.studioId);
    EXPECT_EQ(d.salt, h.salt);
    EXPECT_EQ(d.numeroPezzi, 2147483648);
    EXPECT_EQ(d.dimensionePezzo, 1048576);
    EXPECT_EQ(d.byteInChiaro, h.byteInChiaro);
    EXPECT_EQ(d.merkleRoot, h.merkleRoot);
    EXPECT_EQ(d.lunghezzaIndice, 4294967295);
    EXPECT_EQ(d.chiaveVerifica, h.chiaveVerifica);
    EXPECT_EQ(d.suite, 1);
    EXPECT_EQ(d.parametroA, 9);
    EXPECT_EQ(d.parametroB, 200);
    EXPECT_EQ(d.parametroC, 4294967295);
}

struct CasoDecodifica {
    const char* nome;
    std::function<QByteArray(QByteArray)> altera;
    const char* codice;
    QString messaggio;
};

TEST(VlsbakIntestazione, DecodingRefusesBadHeadersWithTheirReason)
{
    const CasoDecodifica casi[] = {
        {"short", [](QByteArray b) { return b.first(171); }, "TRONCATO",
         QStringLiteral("intestazione più corta di 172 byte")},
        {"other magic", [](QByteArray b) { return b.replace(0, 7, "VLSBAK2"); }, "MAGIC",
         QStringLiteral("atteso VLSBAK1, trovato \"VLSBAK2\"")},
        {"non-ascii magic", [](QByteArray b) { return b.replace(0, 2, "\xC3\xA8"); }, "MAGIC",
         QStringLiteral("atteso VLSBAK1, trovato \"\uFFFD\uFFFDSBAK1\"")},
        {"version 2", [](QByteArray b) { b[7] = 2; return b; }, "VERSIONE",
         QStringLiteral("versione intestazione 2 non supportata")},
        {"suite 7", [](QByteArray b) { b[8] = 7; return b; }, "SUITE", QStringLiteral("suite 7 non supportata")},
    };
    const QByteArray buona = intestazioneCompleta().parteFirmata();
    for (const CasoDecodifica& caso : casi) {
        SCOPED_TRACE(caso.nome);
        try {
            VlsbakIntestazione::dallaParteFirmata(caso.altera(buona));
            ADD_FAILURE() << "decoded";
        } catch (const VlsbakException& e) {
            EXPECT_EQ(e.codice(), QLatin1String(caso.codice));
            EXPECT_EQ(e.messaggio(), caso.messaggio);
        }
    }
}

struct CasoCampo {
    std::function<void(VlsbakIntestazione&)> altera;
    QString messaggio;
};

TEST(VlsbakIntestazione, EncodingChecksFieldWidthsInOrder)
{
    const CasoCampo casi[] = {
        // Every later field is wrong too: the salt is reported first.
        {[](VlsbakIntestazione& h) {
             h.salt.chop(1);
             h.deviceId.chop(1);
             h.chiaveVerifica.clear();
         },
         QStringLiteral("salt deve essere 16 byte, ricevuti 15")},
        {[](VlsbakIntestazione& h) {
             h.deviceId += 'x';
             h.merkleRoot.chop(2);
         },
         QStringLiteral("device_id deve essere 16 byte, ricevuti 17")},
        {[](VlsbakIntestazione& h) { h.studioId.clear(); }, QStringLiteral("studio_id deve essere 16 byte, ricevuti 0")},
        {[](VlsbakIntestazione& h) { h.merkleRoot.chop(1); },
         QStringLiteral("merkle_root deve essere 32 byte, ricevuti 31")},
        {[](VlsbakIntestazione& h) { h.chiaveVerifica += 'x'; },
         QStringLiteral("chiave_verifica deve essere 32 byte, ricevuti 33")},
    };
    for (const CasoCampo& caso : casi) {
        SCOPED_TRACE(caso.messaggio.toStdString());
        VlsbakIntestazione h = intestazioneCompleta();
        caso.altera(h);
        try {
            h.parteFirmata();
            ADD_FAILURE() << "encoded";
        } catch (const VlsbakException& e) {
            EXPECT_EQ(e.codice(), QStringLiteral("CAMPO"));
            EXPECT_EQ(e.messaggio(), caso.messaggio);
        }
    }
}

QByteArray nodo(const QByteArray& sinistra, const QByteArray& destra)
{
    return velplat::sha256(QByteArray(1, '\x01') + sinistra + destra);
}

TEST(VlsbakMerkle, LeafHashesTheDigestWithAZeroPrefix)
{
    const QByteArray impronta = velplat::sha256("pezzo");
    EXPECT_EQ(vl::vlsbakFoglia(impronta), velplat::sha256(QByteArray(1, '\0') + impronta));
    EXPECT_NE(vl::vlsbakFoglia(impronta), velplat::sha256(QByteArray(1, '\x01') + impronta));
}

TEST(VlsbakMerkle, FiveLeavesCarryTheOddOneUpUnchanged)
{
    QList<QByteArray> l;
    for (int i = 0; i < 5; ++i)
        l.append(vl::vlsbakFoglia(velplat::sha256(QByteArray(1, char('a' + i)))));
    const QByteArray atteso = nodo(nodo(nodo(l[0], l[1]), nodo(l[2], l[3])), l[4]);
    EXPECT_EQ(vl::vlsbakRadiceMerkle(l), atteso);
    EXPECT_EQ(vl::vlsbakRadiceMerkle(l).size(), 32);
    // Pairing the odd leaf with itself would be another tree.
    EXPECT_NE(vl::vlsbakRadiceMerkle(l), nodo(nodo(nodo(l[0], l[1]), nodo(l[2], l[3])), nodo(l[4], l[4])));
    EXPECT_EQ(vl::vlsbakRadiceMerkle({l[2]}), l[2]);
    EXPECT_EQ(vl::vlsbakRadiceMerkle({l[0], l[1], l[2]}), nodo(nodo(l[0], l[1]), l[2]));
}

TEST(VlsbakMerkle, NoLeavesIsNoSnapshot)
{
    try {
        vl::vlsbakRadiceMerkle({});
        ADD_FAILURE() << "no failure";
    } catch (const VlsbakException& e) {
        EXPECT_EQ(e.codice(), QStringLiteral("VUOTO"));
        EXPECT_EQ(e.messaggio(), QStringLiteral("uno snapshot senza pezzi non è uno snapshot"));
        EXPECT_EQ(e.toString(), QStringLiteral("VlsbakException(VUOTO): uno snapshot senza pezzi non è uno snapshot"));
    }
}

TEST(VlsbakContainer, ChunkAdditionalDataIsSeriesIndexAndCount)
{
    EXPECT_EQ(vl::vlsbakAadPezzo(5, 3, 0x0A0B0C0D0E0F1011).toHex(),
              QByteArray("0a0b0c0d0e0f10110000000300000005"));
    EXPECT_EQ(vl::vlsbakAadPezzo(4294967295, 0, 1).toHex(), QByteArray("000000000000000100000000ffffffff"));
}

TEST(VlsbakContainer, DigestEqualityNeedsTheSameLength)
{
    EXPECT_TRUE(vl::vlsbakImprontaUguale("abc", "abc"));
    EXPECT_FALSE(vl::vlsbakImprontaUguale("abc", "abd"));
    EXPECT_FALSE(vl::vlsbakImprontaUguale("abc", "abcd"));
    EXPECT_FALSE(vl::vlsbakImprontaUguale("", "a"));
}

TEST(VlsbakContainer, ExceptionWithoutMessageRepeatsTheCode)
{
    EXPECT_EQ(VlsbakException(QStringLiteral("CHIAVE_SBAGLIATA")).toString(),
              QStringLiteral("VlsbakException(CHIAVE_SBAGLIATA): CHIAVE_SBAGLIATA"));
}

} // namespace

} // namespace vlsbak_intestazione_test
