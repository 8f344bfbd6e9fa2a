#include "vl_studio/core/vault/vlsbak_lettore.h"
#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/vault/vlsbak_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace vlsbak_scrittore_test {

namespace {

using veltest::esitoDi;
using veltest::waitOrThrow;
using Json = nlohmann::ordered_json;
using VoceP = std::shared_ptr<vl::VlsbakVoce>;

// A stream of the given pieces, remembering whether it was cancelled; optionally failing
// after its pieces instead of ending.
class FlussoProva final : public vl::MediaByteSource {
public:
    FlussoProva(QList<QByteArray> pezzi, std::shared_ptr<bool> annullato, bool fallisce = false)
        : m_pezzi(std::move(pezzi))
        , m_annullato(std::move(annullato))
        , m_fallisce(fallisce)
    {
    }
    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_prossimo < m_pezzi.size())
            co_return std::optional<QByteArray>(m_pezzi.at(m_prossimo++));
        if (m_fallisce)
            throw std::runtime_error("disco non leggibile");
        co_return std::nullopt;
    }
    void cancel() override { *m_annullato = true; }

private:
    QList<QByteArray> m_pezzi;
    std::shared_ptr<bool> m_annullato;
    bool m_fallisce;
    qsizetype m_prossimo = 0;
};

VoceP aFlusso(const QString& percorso, qint64 dichiarata, QList<QByteArray> pezzi,
              std::shared_ptr<bool> annullato = std::make_shared<bool>(false), bool fallisce = false)
{
    return std::make_shared<vl::VlsbakVoceAFlusso>(percorso, dichiarata, Json::object(), [=] {
        return std::make_unique<FlussoProva>(pezzi, annullato, fallisce);
    });
}

VoceP inMemoria(const QString& percorso, const QByteArray& byte)
{
    return std::make_shared<vl::VlsbakVoceInMemoria>(percorso, byte);
}

struct PezzoAtteso {
    const char* path;
    qint64 off;
    qint64 len;
};

struct CasoTaglio {
    const char* nome;
    std::vector<VoceP> voci;
    std::vector<PezzoAtteso> pezzi;
};

TEST(VlsbakScrittore, CutsEachEntryIntoWholeChunksOfItsOwn)
{
    const qint64 mib = vl::kVlsbakDimensionePezzo;
    const CasoTaglio casi[] = {
        {"empty entry", {inMemoria("vuota", {})}, {{"vuota", 0, 0}}},
        {"two small entries", {inMemoria("a", veltest::pattern(10)), inMemoria("b", veltest::pattern(20))},
         {{"a", 0, 10}, {"b", 0, 20}}},
        {"exactly two chunks", {inMemoria("d", veltest::pattern(2 * mib))}, {{"d", 0, mib}, {"d", mib, mib}}},
        {"one byte more", {inMemoria("d", veltest::pattern(2 * mib + 1))},
         {{"d", 0, mib}, {"d", mib, mib}, {"d", 2 * mib, 1}}},
        {"one large event", {aFlusso("f", 3000000, {veltest::pattern(3000000)})},
         {{"f", 0, mib}, {"f", mib, mib}, {"f", 2 * mib, 3000000 - 2 * mib}}},
        {"many small events", {aFlusso("g", 1048580, {veltest::pattern(1048570), veltest::pattern(5), veltest::pattern(5)})},
         {{"g", 0, mib}, {"g", mib, 4}}},
    };
    for (const CasoTaglio& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QByteArray file = veltest::snapshotInMemoria(caso.voci);
        const vl::VlsbakApertura a =
            waitOrThrow(vl::vlsbakApri(veltest::chiaveDi(veltest::kCodice), veltest::fonte(file)));
        ASSERT_EQ(a.pezzi().size(), caso.pezzi.size());
        qint64 totale = 0;
        for (size_t i = 0; i < caso.pezzi.size(); ++i) {
            const Json& r = a.pezzi()[i];
            EXPECT_EQ(r["i"].get<qint64>(), qint64(i));
            EXPECT_EQ(r["path"].get<std::string>(), caso.pezzi[i].path);
            EXPECT_EQ(r["off"].get<qint64>(), caso.pezzi[i].off);
            EXPECT_EQ(r["len"].get<qint64>(), caso.pezzi[i].len);
            totale += caso.pezzi[i].len;
        }
        EXPECT_EQ(a.intestazione().numeroPezzi, qint64(caso.pezzi.size()));
        EXPECT_EQ(a.intestazione().byteInChiaro, totale);
        EXPECT_EQ(a.intestazione().dimensionePezzo, mib);
        // Head, then every chunk as ciphertext plus its 16-byte tag, nothing else.
        EXPECT_EQ(file.size(),
                  vl::kVlsbakInizioIndice + a.intestazione().lunghezzaIndice + totale + 16 * qint64(caso.pezzi.size()));
        EXPECT_EQ(waitOrThrow(a.verificaIntegrale()), totale);
    }
}

TEST(VlsbakScrittore, IndexCarriesEntriesMetadataAndDeletions)
{
    Json meta = Json::object();
    meta["impronta"] = "abc";
    Json mappa = Json::object();
    mappa["nome"] = "Studio è";
    const QByteArray file = veltest::snapshotInMemoria(
        {vl::VlsbakVoceInMemoria::json("indice/studio.json", mappa), std::make_shared<vl::VlsbakVoceInMemoria>(
                                                                        "progetti/p1", QByteArray("xy"), meta)});
    const vl::VlsbakApertura a = waitOrThrow(vl::vlsbakApri(veltest::chiaveDi(veltest::kCodice), veltest::fonte(file)));
    EXPECT_EQ(a.voci().dump(), R"([{"path":"indice/studio.json","byte":20,"meta":{}},)"
                               R"({"path":"progetti/p1","byte":2,"meta":{"impronta":"abc"}}])");
    EXPECT_EQ(a.eliminate(), QStringList{QStringLiteral("media/vecchia.jpg")});
    EXPECT_EQ(waitOrThrow(a.leggiVoce("indice/studio.json")).byte, QByteArray::fromStdString(mappa.dump()));
}

TEST(VlsbakScrittore, SameInputsGiveTheSameBytes)
{
    const auto voci = [] {
        return std::vector<VoceP>{inMemoria("a", veltest::pattern(1500000, 3)), inMemoria("b", {})};
    };
    EXPECT_EQ(veltest::snapshotInMemoria(voci()), veltest::snapshotInMemoria(voci()));
}

// Head and chunks of `voci` sealed with `inVolo` chunks in flight, under the fixed vault.
QByteArray scriviConInVolo(std::vector<VoceP> voci, int inVolo)
{
    class UscitaInMemoria final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { byte_.append(byte); }
        QByteArray byte_;
    } uscita;
    vl::VlsbakDatiScrittura dati = veltest::datiFissi(std::move(voci), veltest::RiservaContata().seam());
    dati.pezziInVolo = inVolo;
    vl::VlsbakScrittore scrittore(std::move(dati));
    const vl::VlsbakTesta testa = waitOrThrow(scrittore.scrivi(uscita));
    return testa.byte + uscita.byte_;
}

TEST(VlsbakScrittore, ChunksSealedAtOnceGiveTheBytesOfOneAtATime)
{
    const qint64 mib = vl::kVlsbakDimensionePezzo;
    const QByteArray grande = veltest::pattern(9 * mib + 5, 5);
    const QByteArray aPezzi = veltest::pattern(3 * mib + 77, 9);
    // More chunks than buffers, chunks sealed from a piece and gathered across pieces, small and
    // empty entries between them.
    const auto voci = [&] {
        return std::vector<VoceP>{
            inMemoria("media/grande", grande),
            aFlusso("media/a_pezzi", aPezzi.size(),
                    {aPezzi.first(mib - 3), aPezzi.sliced(mib - 3, 2 * mib + 10), aPezzi.sliced(3 * mib + 7)}),
            inMemoria("vuota", {}),
            inMemoria("piccola", veltest::pattern(10, 2)),
        };
    };
    const QByteArray unoAllaVolta = scriviConInVolo(voci(), 1);
    for (const int inVolo : {2, 3, vl::kVlsbakPezziInVolo}) {
        SCOPED_TRACE(inVolo);
        EXPECT_TRUE(scriviConInVolo(voci(), inVolo) == unoAllaVolta);
    }

    // Each stored chunk is its plaintext sealed under the snapshot key, the chunk's own nonce and
    // additional data, in index order.
    const vl::VlsbakApertura a =
        waitOrThrow(vl::vlsbakApri(veltest::chiaveDi(veltest::kCodice), veltest::fonte(unoAllaVolta)));
    const qint64 numero = a.intestazione().numeroPezzi;
    ASSERT_EQ(numero, 10 + 4 + 1 + 1);
    const QByteArray chiari = grande + aPezzi + veltest::pattern(10, 2);
    qint64 inChiaro = 0;
    qint64 posizione = vl::kVlsbakInizioIndice + a.intestazione().lunghezzaIndice;
    for (qint64 i = 0; i < numero; ++i) {
        const qint64 len = a.pezzi()[size_t(i)]["len"].get<qint64>();
        const QByteArray atteso = veltest::pezzoForgiato(chiari.mid(inChiaro, len), i, numero);
        EXPECT_TRUE(unoAllaVolta.mid(posizione, len + 16) == atteso) << "chunk " << i;
        inChiaro += len;
        posizione += len + 16;
    }
    EXPECT_EQ(posizione, unoAllaVolta.size());
}

TEST(VlsbakScrittore, ReservesTheSeriesBeforeWritingAndNeverReusesIt)
{
    class UscitaContata final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { byte_.append(byte); }
        QByteArray byte_;
    };
    veltest::RiservaContata riserva;
    UscitaContata uscita;
    qint64 scrittiAllaRiserva = -1;
    riserva.primaDiRispondere = [&] { scrittiAllaRiserva = uscita.byte_.size(); };

    // The same content twice: each write takes a new series, so no chunk repeats its
    // key and nonce, and the sealed bytes differ.
    const QByteArray contenuto = veltest::pattern(70000);
    vl::VlsbakScrittore primo(veltest::datiFissi({inMemoria("a", contenuto)}, riserva.seam()));
    const vl::VlsbakTesta testa1 = waitOrThrow(primo.scrivi(uscita));
    EXPECT_EQ(scrittiAllaRiserva, 0);
    const QByteArray pezzi1 = std::exchange(uscita.byte_, QByteArray());
    vl::VlsbakScrittore secondo(veltest::datiFissi({inMemoria("a", contenuto)}, riserva.seam()));
    const vl::VlsbakTesta testa2 = waitOrThrow(secondo.scrivi(uscita));
    EXPECT_EQ(scrittiAllaRiserva, 0);
    EXPECT_EQ(testa1.serie, 1);
    EXPECT_EQ(testa2.serie, 2);
    EXPECT_NE(pezzi1, uscita.byte_);
    EXPECT_EQ(vl::VlsbakIntestazione::dallaParteFirmata(testa2.byte).serie, 2);
    EXPECT_EQ(*riserva.chiamate, 2);

    // A writer writes once.
    EXPECT_THROW(waitOrThrow(secondo.scrivi(uscita)), std::logic_error);
    EXPECT_EQ(*riserva.chiamate, 2);
}

TEST(VlsbakScrittore, FailedReservationWritesNothing)
{
    class UscitaContata final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { scritti += byte.size(); }
        qint64 scritti = 0;
    } uscita;
    vl::VlsbakRiservaSerie rifiuta = []() -> QCoro::Task<qint64> {
        throw std::runtime_error("archivio non scrivibile");
        co_return 0;
    };
    vl::VlsbakScrittore scrittore(veltest::datiFissi({inMemoria("a", "x")}, rifiuta));
    EXPECT_THROW(waitOrThrow(scrittore.scrivi(uscita)), std::runtime_error);
    EXPECT_EQ(uscita.scritti, 0);
}

struct CasoErrore {
    const char* nome;
    std::function<vl::VlsbakDatiScrittura(vl::VlsbakRiservaSerie)> dati;
    const char* codice;
    QString messaggio;
    // Whether a series number was used up before the failure.
    bool riservata;
};

TEST(VlsbakScrittore, RefusesEntriesThatBreakTheirWord)
{
    const CasoErrore casi[] = {
        {"no entries", [](auto r) { return veltest::datiFissi({}, r); }, "VUOTO",
         QStringLiteral("uno snapshot senza voci non è uno snapshot"), false},
        {"short salt",
         [](auto r) {
             auto d = veltest::datiFissi({inMemoria("a", "x")}, r);
             d.salt.chop(1);
             return d;
         },
         "CAMPO", QStringLiteral("salt deve essere 16 byte, ricevuti 15"), false},
        {"fewer bytes than declared",
         [](auto r) { return veltest::datiFissi({aFlusso("db", 100, {QByteArray(60, 'x')})}, r); }, "LUNGHEZZA_VOCE",
         QStringLiteral("\"db\" dichiara 100 byte e ne ha prodotti 60"), true},
        {"more bytes within the plan",
         [](auto r) { return veltest::datiFissi({aFlusso("db", 10, {QByteArray(60, 'x')})}, r); }, "LUNGHEZZA_VOCE",
         QStringLiteral("\"db\" dichiara 10 byte e ne ha prodotti 60"), true},
        {"many more bytes than planned",
         [](auto r) {
             return veltest::datiFissi({aFlusso("db", 10, {veltest::pattern(vl::kVlsbakDimensionePezzo * 2)})}, r);
         },
         "LUNGHEZZA_VOCE",
         QStringLiteral("le voci hanno prodotto più pezzi dei 1 previsti: una lunghezza dichiarata non corrisponde ai byte"),
         true},
    };
    for (const CasoErrore& caso : casi) {
        SCOPED_TRACE(caso.nome);
        veltest::RiservaContata riserva;
        class Nulla final : public vl::VlsbakUscita {
            void aggiungi(QByteArrayView) override {}
        } uscita;
        vl::VlsbakScrittore scrittore(caso.dati(riserva.seam()));
        const veltest::EsitoVlsbak esito = esitoDi(scrittore.scrivi(uscita));
        EXPECT_EQ(esito.codice, QLatin1String(caso.codice));
        EXPECT_EQ(esito.messaggio, caso.messaggio);
        EXPECT_EQ(*riserva.chiamate, caso.riservata ? 1 : 0);
    }
}

TEST(VlsbakScrittore, AFailingStreamIsCancelledAndEndsTheWrite)
{
    auto annullato = std::make_shared<bool>(false);
    class Nulla final : public vl::VlsbakUscita {
        void aggiungi(QByteArrayView) override {}
    } uscita;
    vl::VlsbakScrittore scrittore(veltest::datiFissi(
        {aFlusso("media/x", 100, {QByteArray(50, 'x')}, annullato, true)}, veltest::RiservaContata().seam()));
    try {
        waitOrThrow(scrittore.scrivi(uscita));
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disco non leggibile");
    }
    EXPECT_TRUE(*annullato);
}

TEST(VlsbakScrittore, LargeWritesLetTheEventLoopTurn)
{
    class UscitaContata final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { scritti += byte.size(); }
        qint64 scritti = 0;
    } uscita;
    // A call queued before the write runs while the write waits for its workers: it sees an
    // output that is not complete yet.
    qint64 vistiDalCiclo = -1;
    QMetaObject::invokeMethod(qApp, [&] { vistiDalCiclo = uscita.scritti; }, Qt::QueuedConnection);
    vl::VlsbakScrittore scrittore(veltest::datiFissi({inMemoria("grande", veltest::pattern(3 * 1048576))},
                                                     veltest::RiservaContata().seam()));
    waitOrThrow(scrittore.scrivi(uscita));
    EXPECT_GE(vistiDalCiclo, 0);
    EXPECT_LT(vistiDalCiclo, uscita.scritti);
}

} // namespace

} // namespace vlsbak_scrittore_test
