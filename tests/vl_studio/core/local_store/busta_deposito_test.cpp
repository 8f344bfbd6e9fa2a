#include "vl_studio/core/local_store/busta_deposito.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/devices/base64_rigoroso.h"

#include "tests/support/scrigno_di_prova.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <functional>

namespace busta_deposito_test {

using namespace vl;
using veltest::waitOrThrow;

namespace {

using veltest::ScrignoDiProva;

ChiaviDeposito chiaviDi(char madre)
{
    ScrignoDiProva scrigno;
    scrigno.valori[kChiaveMadreDeposito] = inBase64(QByteArray(32, madre));
    PortachiaviDeposito portachiavi{ScrignoDiSistemaDeposito(scrigno)};
    return waitOrThrow(portachiavi.chiavi());
}

struct Esito {
    std::optional<MotivoDepositoChiuso> motivo;
    QString messaggio;
};

Esito esitoDi(const std::function<void()>& azione)
{
    try {
        azione();
    } catch (const DepositoChiuso& error) {
        return {error.motivo(), error.messaggio()};
    }
    return {std::nullopt, QString()};
}

const QString kAutenticazione = QStringLiteral("autenticazione fallita: i byte sono stati toccati, o non sono di questa riga");
const QString kAltraMadre = QStringLiteral("la busta è stata sigillata con un'altra chiave madre");

} // namespace

TEST(BustaDepositoTest, LayoutAndRoundTrip)
{
    const ChiaviDeposito chiavi = chiaviDi('m');
    const QByteArray riga = waitOrThrow(sigillaBusta("ciao", chiavi, tipoBusta::scheda, QStringLiteral("r1")));
    ASSERT_EQ(riga.size(), 44);
    EXPECT_EQ(riga.left(7), QByteArray("VELDEP1"));
    EXPECT_EQ(quint8(riga.at(7)), 1);
    EXPECT_EQ(riga.mid(8, 4), idChiaveDeposito(chiavi));
    EXPECT_EQ(waitOrThrow(apriBusta(riga, chiavi, tipoBusta::scheda, QStringLiteral("r1"))), QByteArray("ciao"));
    const QByteArray altra = waitOrThrow(sigillaBusta("ciao", chiavi, tipoBusta::scheda, QStringLiteral("r1")));
    EXPECT_NE(altra, riga);
    EXPECT_EQ(waitOrThrow(apriBusta(altra, chiavi, tipoBusta::scheda, QStringLiteral("r1"))), QByteArray("ciao"));

    const QByteArray vuota = waitOrThrow(sigillaBusta(QByteArray(), chiavi, tipoBusta::lista, QStringLiteral("r2")));
    ASSERT_EQ(vuota.size(), 40);
    EXPECT_EQ(waitOrThrow(apriBusta(vuota, chiavi, tipoBusta::lista, QStringLiteral("r2"))), QByteArray());
    EXPECT_EQ(chiavi.toString(), QStringLiteral("ChiaviDeposito(non stampabili)"));
}

TEST(BustaDepositoTest, EveryChangedByteGivesItsReason)
{
    const ChiaviDeposito chiavi = chiaviDi('m');
    const QByteArray riga = waitOrThrow(sigillaBusta("contenuto", chiavi, tipoBusta::scheda, QStringLiteral("r1")));
    for (int i = 0; i < riga.size(); ++i) {
        QByteArray toccata = riga;
        toccata[i] = char(toccata[i] ^ 0x02);
        const Esito esito = esitoDi([&] { waitOrThrow(apriBusta(toccata, chiavi, tipoBusta::scheda, QStringLiteral("r1"))); });
        if (i < 7) {
            EXPECT_EQ(esito.messaggio, QStringLiteral("magic assente")) << i;
        } else if (i == 7) {
            EXPECT_EQ(esito.motivo, MotivoDepositoChiuso::versioneDalFuturo);
            EXPECT_EQ(esito.messaggio, QStringLiteral("busta di versione 3, questa app conosce la 1"));
        } else if (i < 12) {
            EXPECT_EQ(esito.messaggio, kAltraMadre) << i;
        } else {
            EXPECT_EQ(esito.messaggio, kAutenticazione) << i;
        }
        if (i != 7) {
            EXPECT_EQ(esito.motivo, MotivoDepositoChiuso::bustaRotta) << i;
        }
    }
}

TEST(BustaDepositoTest, RowsOpenOnlyUnderTheirIdKindAndMasterKey)
{
    const ChiaviDeposito chiavi = chiaviDi('m');
    const QByteArray riga = waitOrThrow(sigillaBusta("x", chiavi, tipoBusta::scheda, QStringLiteral("r1")));
    QByteArray versione0 = riga;
    versione0[7] = 0;
    QByteArray versione2 = riga;
    versione2[7] = 2;
    struct Caso {
        const char* nome;
        QByteArray riga;
        ChiaviDeposito chiavi;
        QString tipo, id;
        MotivoDepositoChiuso motivo;
        QString messaggio;
    };
    const Caso casi[] = {
        {"other row id", riga, chiavi, tipoBusta::scheda, QStringLiteral("r2"), MotivoDepositoChiuso::bustaRotta, kAutenticazione},
        {"other kind", riga, chiavi, tipoBusta::lista, QStringLiteral("r1"), MotivoDepositoChiuso::bustaRotta, kAutenticazione},
        {"other master key", riga, chiaviDi('n'), tipoBusta::scheda, QStringLiteral("r1"), MotivoDepositoChiuso::bustaRotta, kAltraMadre},
        {"39 bytes", riga.left(39), chiavi, tipoBusta::scheda, QStringLiteral("r1"), MotivoDepositoChiuso::bustaRotta,
         QStringLiteral("busta troppo corta")},
        {"version 0", versione0, chiavi, tipoBusta::scheda, QStringLiteral("r1"), MotivoDepositoChiuso::versioneDalFuturo,
         QStringLiteral("busta di versione 0, questa app conosce la 1")},
        {"version 2", versione2, chiavi, tipoBusta::scheda, QStringLiteral("r1"), MotivoDepositoChiuso::versioneDalFuturo,
         QStringLiteral("busta di versione 2, questa app conosce la 1")},
    };
    for (const Caso& caso : casi) {
        const Esito esito = esitoDi([&] { waitOrThrow(apriBusta(caso.riga, caso.chiavi, caso.tipo, caso.id)); });
        EXPECT_EQ(esito.motivo, caso.motivo) << caso.nome;
        EXPECT_EQ(esito.messaggio, caso.messaggio) << caso.nome;
    }
}

TEST(BustaDepositoTest, JsonRowsMustHoldAnObject)
{
    const ChiaviDeposito chiavi = chiaviDi('m');
    const nlohmann::ordered_json scheda = {{"nome", "Giulia"}, {"visite", 3}};
    const QByteArray riga = waitOrThrow(sigillaJson(chiavi, tipoBusta::scheda, scheda, QStringLiteral("c1")));
    EXPECT_EQ(waitOrThrow(apriJson(riga, chiavi, tipoBusta::scheda, QStringLiteral("c1"))), scheda);

    const QByteArray lista = waitOrThrow(sigillaBusta("[1,2]", chiavi, tipoBusta::lista, QStringLiteral("l1")));
    const Esito esito = esitoDi([&] { waitOrThrow(apriJson(lista, chiavi, tipoBusta::lista, QStringLiteral("l1"))); });
    EXPECT_EQ(esito.messaggio, QStringLiteral("il contenuto della busta non è un oggetto"));
    const QByteArray rotta = waitOrThrow(sigillaBusta("{nope", chiavi, tipoBusta::lista, QStringLiteral("l2")));
    EXPECT_THROW(waitOrThrow(apriJson(rotta, chiavi, tipoBusta::lista, QStringLiteral("l2"))), nlohmann::json::parse_error);
}

TEST(BustaDepositoTest, NumbersOutOfRangeFailAsUndecodableContent)
{
    const ChiaviDeposito chiavi = chiaviDi('m');
    const char* const contenuti[] = {"{\"n\":1e5500}", "{\"n\":-1e400}", "[55555555555555555555E5500]"};
    for (const char* contenuto : contenuti) {
        const QByteArray riga = waitOrThrow(sigillaBusta(contenuto, chiavi, tipoBusta::lista, QStringLiteral("l3")));
        EXPECT_THROW(waitOrThrow(apriJson(riga, chiavi, tipoBusta::lista, QStringLiteral("l3"))),
                     nlohmann::json::parse_error)
            << contenuto;
    }
}

TEST(BustaDepositoTest, LargeRowsRoundTripThroughTheWorker)
{
    const ChiaviDeposito chiavi = chiaviDi('m');
    const QByteArray grande(300000, 'g');
    const QByteArray riga = waitOrThrow(sigillaBusta(grande, chiavi, tipoBusta::testoArchivio, QStringLiteral("t1")));
    EXPECT_EQ(waitOrThrow(apriBusta(riga, chiavi, tipoBusta::testoArchivio, QStringLiteral("t1"))), grande);
}

TEST(PortachiaviDepositoTest, EmptyOrBlankSlotGetsAFreshMasterKeyOnce)
{
    for (const std::optional<QString>& iniziale : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
        ScrignoDiProva scrigno;
        if (iniziale)
            scrigno.valori[kChiaveMadreDeposito] = *iniziale;
        scrigno.lento = true;
        PortachiaviDeposito portachiavi{ScrignoDiSistemaDeposito(scrigno)};
        auto a = veltest::outcomeOf(portachiavi.chiavi());
        auto b = veltest::outcomeOf(portachiavi.chiavi());
        const auto ra = QCoro::waitFor(std::move(a));
        const auto rb = QCoro::waitFor(std::move(b));
        ASSERT_FALSE(ra.error || rb.error);
        EXPECT_EQ(scrigno.scritture, 1);
        EXPECT_EQ(daBase64(scrigno.valori[kChiaveMadreDeposito])->size(), 32);
        EXPECT_TRUE(ra.value->chiaveValori == rb.value->chiaveValori);
        EXPECT_FALSE(ra.value->chiaveNomi == ra.value->chiaveValori);
    }
}

TEST(PortachiaviDepositoTest, MalformedSlotIsLeftAloneAndFailsEveryLoad)
{
    const QString valori[] = {inBase64(QByteArray(31, 'a')), inBase64(QByteArray(33, 'a')), QStringLiteral("%%%%")};
    for (const QString& valore : valori) {
        ScrignoDiProva scrigno;
        scrigno.valori[kChiaveMadreDeposito] = valore;
        PortachiaviDeposito portachiavi{ScrignoDiSistemaDeposito(scrigno)};
        for (int volta = 0; volta < 2; ++volta) {
            const Esito esito = esitoDi([&] { waitOrThrow(portachiavi.chiavi()); });
            EXPECT_EQ(esito.motivo, MotivoDepositoChiuso::chiaveMalformata);
            EXPECT_EQ(esito.messaggio, QStringLiteral("la chiave madre nello scrigno non è 32 byte in base64"));
        }
        EXPECT_EQ(scrigno.valori[kChiaveMadreDeposito], valore);
        EXPECT_EQ(scrigno.scritture, 0);
    }
}

TEST(PortachiaviDepositoTest, StoreFailuresCloseTheStoreAndAreNotKept)
{
    ScrignoDiProva scrigno;
    scrigno.rifiutaLettura = true;
    scrigno.lento = true;
    PortachiaviDeposito portachiavi{ScrignoDiSistemaDeposito(scrigno)};
    auto primo = veltest::outcomeOf(portachiavi.chiavi());
    auto secondo = veltest::outcomeOf(portachiavi.chiavi());
    const auto esiti = {QCoro::waitFor(std::move(primo)), QCoro::waitFor(std::move(secondo))};
    for (const auto& esito : esiti) {
        ASSERT_TRUE(esito.error);
        try {
            std::rethrow_exception(esito.error);
        } catch (const DepositoChiuso& error) {
            EXPECT_EQ(error.motivo(), MotivoDepositoChiuso::scrignoAssente);
            EXPECT_EQ(error.messaggio(), QStringLiteral("read_failed: locked"));
        }
    }
    EXPECT_EQ(scrigno.letture, 1);
    scrigno.rifiutaLettura = false;
    EXPECT_NO_THROW(waitOrThrow(portachiavi.chiavi()));
    const int letture = scrigno.letture;
    waitOrThrow(portachiavi.chiavi());
    EXPECT_EQ(scrigno.letture, letture);

    ScrignoDiProva smemorato;
    smemorato.perdeScritture = true;
    PortachiaviDeposito vuoto{ScrignoDiSistemaDeposito(smemorato)};
    EXPECT_EQ(esitoDi([&] { waitOrThrow(vuoto.chiavi()); }).motivo, MotivoDepositoChiuso::chiaveMalformata);
}

TEST(DepositoChiusoTest, CodeAndTextForm)
{
    const DepositoChiuso conMessaggio(MotivoDepositoChiuso::bustaRotta, QStringLiteral("magic assente"));
    EXPECT_EQ(conMessaggio.codice(), QStringLiteral("DEPOSITO_BUSTAROTTA"));
    EXPECT_EQ(conMessaggio.toString(), QStringLiteral("DepositoChiuso(DEPOSITO_BUSTAROTTA: magic assente)"));
    EXPECT_EQ(DepositoChiuso(MotivoDepositoChiuso::versioneDalFuturo).toString(),
              QStringLiteral("DepositoChiuso(DEPOSITO_VERSIONEDALFUTURO)"));
}

} // namespace busta_deposito_test
