#include "vl_studio/core/vault/vlsbak_lettore.h"
#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/vault/vlsbak_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vlsbak_lettore_test {

namespace {

using veltest::esitoDi;
using veltest::waitOrThrow;
using Json = nlohmann::ordered_json;
using VoceP = std::shared_ptr<vl::VlsbakVoce>;

constexpr qint64 kMib = vl::kVlsbakDimensionePezzo;

// A snapshot of four entries: a small one, one of three chunks, an empty one and a JSON one.
QByteArray snapshotDiProva()
{
    Json meta = Json::object();
    meta["tipo"] = "db";
    return veltest::snapshotInMemoria({
        std::make_shared<vl::VlsbakVoceInMemoria>("a", QByteArray("ciao")),
        std::make_shared<vl::VlsbakVoceInMemoria>("deposito/schede.db", veltest::pattern(2 * kMib + 5), meta),
        std::make_shared<vl::VlsbakVoceInMemoria>("vuota", QByteArray()),
    });
}

velplat::SecretBytes chiave()
{
    return veltest::chiaveDi(veltest::kCodice);
}

TEST(VlsbakLettore, StreamsAFewMegabytesThroughFilesChunkByChunk)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath("snapshot.vlsbak");
    const QByteArray contenuto = veltest::pattern(5 * kMib + 123, 11);
    Json meta = Json::object();
    meta["origine"] = "prova";
    std::vector<VoceP> voci{std::make_shared<vl::VlsbakVoceAFlusso>(
        "deposito/schede.db", contenuto.size(), meta, [contenuto] {
            // Pieces of an odd size, as a file read might give them.
            QList<QByteArray> pezzi;
            for (qsizetype i = 0; i < contenuto.size(); i += 700001)
                pezzi.append(contenuto.mid(i, 700001));
            return vl::makeMemoryByteSource(pezzi);
        })};
    const vl::VlsbakTesta testa = veltest::scriviSuFile(veltest::datiFissi(voci, veltest::RiservaContata().seam()),
                                                        percorso);
    EXPECT_EQ(testa.serie, 1);

    auto fonte = std::make_shared<veltest::FonteSuFile>(percorso);
    const vl::VlsbakApertura a = waitOrThrow(vl::vlsbakApri(chiave(), fonte));
    EXPECT_EQ(a.percorsi(), QStringList{QStringLiteral("deposito/schede.db")});
    EXPECT_EQ(a.metaDi("deposito/schede.db"), meta);
    EXPECT_EQ(a.intestazione().numeroPezzi, 6);

    std::unique_ptr<vl::MediaByteSource> flusso = a.flussoVoce("deposito/schede.db");
    QByteArray letto;
    while (std::optional<QByteArray> pezzo = waitOrThrow(flusso->next())) {
        EXPECT_LE(pezzo->size(), kMib);
        letto += *pezzo;
    }
    EXPECT_EQ(letto, contenuto);
    EXPECT_EQ(waitOrThrow(a.verificaIntegrale()), contenuto.size());
    // Apart from the index, no read asked for more than one sealed chunk.
    EXPECT_LE(fonte->letturaMassima(), std::max<qint64>(kMib + 16, a.intestazione().lunghezzaIndice));
}

TEST(VlsbakLettore, ReadsEntriesAndTheirMetadata)
{
    const vl::VlsbakApertura a = waitOrThrow(vl::vlsbakApri(chiave(), veltest::fonte(snapshotDiProva())));
    EXPECT_EQ(a.percorsi(), (QStringList{"a", "deposito/schede.db", "vuota"}));
    EXPECT_EQ(waitOrThrow(a.leggiVoce("a")).byte, QByteArray("ciao"));
    const vl::VlsbakVoceLetta db = waitOrThrow(a.leggiVoce("deposito/schede.db"));
    EXPECT_EQ(db.byte, veltest::pattern(2 * kMib + 5));
    EXPECT_EQ(db.meta["tipo"], "db");
    const vl::VlsbakVoceLetta vuota = waitOrThrow(a.leggiVoce("vuota"));
    EXPECT_TRUE(vuota.byte.isEmpty());
    EXPECT_EQ(vuota.meta, Json::object());
    const veltest::EsitoVlsbak assente = esitoDi(a.leggiVoce("manca"));
    EXPECT_EQ(assente.codice, QStringLiteral("VOCE_ASSENTE"));
    EXPECT_EQ(assente.messaggio, QStringLiteral("lo snapshot non contiene \"manca\""));
    EXPECT_THROW(a.metaDi("manca"), vl::VlsbakException);
    // A copy: changing it leaves the opened container as it was.
    Json copia = a.metaDi("deposito/schede.db");
    copia["tipo"] = "altro";
    EXPECT_EQ(a.metaDi("deposito/schede.db")["tipo"], "db");
}

TEST(VlsbakLettore, HeaderAloneNeedsNoKey)
{
    const vl::VlsbakIntestazione h =
        waitOrThrow(vl::vlsbakLeggiIntestazione(veltest::fonte(snapshotDiProva())));
    EXPECT_EQ(h.salt, veltest::saltFisso());
    EXPECT_EQ(h.studioId, QByteArray(16, '\x22'));
    EXPECT_EQ(h.serie, 1);
    const veltest::EsitoVlsbak corto = esitoDi(vl::vlsbakLeggiIntestazione(veltest::fonte(QByteArray(235, 'V'))));
    EXPECT_EQ(corto.codice, QStringLiteral("TRONCATO"));
    EXPECT_EQ(corto.messaggio, QStringLiteral("file più corto dell'intestazione"));
}

// Where the sealed chunks of snapshotDiProva begin.
qint64 inizioPezzi(const QByteArray& file)
{
    return vl::kVlsbakInizioIndice + vl::VlsbakIntestazione::dallaParteFirmata(file).lunghezzaIndice;
}

QByteArray inverti(QByteArray file, qint64 posizione)
{
    file[posizione] = char(file[posizione] ^ 0x01);
    return file;
}

enum class Azione { Apri, LeggiDb, Verifica };

struct CasoAlterato {
    const char* nome;
    std::function<QByteArray(const QByteArray&)> altera;
    Azione azione;
    const char* codice;
    std::optional<QString> messaggio;
    const char* codiceRecupero = veltest::kCodice;
};

TEST(VlsbakLettore, EveryCheckRefusesItsDamage)
{
    const QByteArray buono = snapshotDiProva();
    const qint64 pezzi = inizioPezzi(buono);
    const CasoAlterato casi[] = {
        {"header byte (series)", [](const QByteArray& f) { return inverti(f, 39); }, Azione::Apri, "FIRMA",
         QStringLiteral("la firma dell'intestazione non è valida")},
        {"header byte (merkle root)", [](const QByteArray& f) { return inverti(f, 110); }, Azione::Apri, "FIRMA",
         QStringLiteral("la firma dell'intestazione non è valida")},
        {"signature byte", [](const QByteArray& f) { return inverti(f, 200); }, Azione::Apri, "FIRMA",
         QStringLiteral("la firma dell'intestazione non è valida")},
        {"index byte", [](const QByteArray& f) { return inverti(f, 240); }, Azione::Apri, "CHIAVE_SBAGLIATA",
         std::nullopt},
        {"wrong code", [](const QByteArray& f) { return f; }, Azione::Apri, "CHIAVE_SBAGLIATA", std::nullopt,
         veltest::kAltroCodice},
        {"chunk byte", [=](const QByteArray& f) { return inverti(f, pezzi + 20 + 16 + 100); }, Azione::LeggiDb,
         "PEZZO_ALTERATO", QStringLiteral("impronta diversa per il pezzo 1")},
        {"chunk byte, full check", [=](const QByteArray& f) { return inverti(f, f.size() - 20); }, Azione::Verifica,
         "PEZZO_ALTERATO", QStringLiteral("impronta diversa per il pezzo 3")},
        {"chunks swapped",
         [=](const QByteArray& f) {
             // Chunks 1 and 2 have the same length: swap their stored bytes.
             QByteArray g = f;
             const qint64 uno = pezzi + 4 + 16;
             const qint64 lungo = kMib + 16;
             g.replace(uno, lungo, f.mid(uno + lungo, lungo));
             g.replace(uno + lungo, lungo, f.mid(uno, lungo));
             return g;
         },
         Azione::LeggiDb, "PEZZO_ALTERATO", QStringLiteral("impronta diversa per il pezzo 1")},
        {"cut in the last chunk", [](const QByteArray& f) { return f.first(f.size() - 1); }, Azione::Verifica,
         "TRONCATO", QStringLiteral("il file finisce prima dei pezzi dichiarati")},
        {"cut in the index", [](const QByteArray& f) { return f.first(300); }, Azione::Apri, "TRONCATO",
         QStringLiteral("il file finisce dentro l'indice")},
        {"cut in the header", [](const QByteArray& f) { return f.first(235); }, Azione::Apri, "TRONCATO",
         QStringLiteral("file più corto dell'intestazione")},
        {"other magic", [](const QByteArray& f) { return QByteArray(f).replace(0, 3, "ZIP"); }, Azione::Apri, "MAGIC",
         QStringLiteral("atteso VLSBAK1, trovato \"ZIPBAK1\"")},
    };
    for (const CasoAlterato& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto fonte = veltest::fonte(caso.altera(buono));
        const velplat::SecretBytes k = veltest::chiaveDi(caso.codiceRecupero);
        veltest::EsitoVlsbak esito;
        if (caso.azione == Azione::Apri) {
            esito = esitoDi(vl::vlsbakApri(k, fonte));
        } else {
            // Damage in the chunks does not stop the opening, which reads none of them.
            const vl::VlsbakApertura a = waitOrThrow(vl::vlsbakApri(k, fonte));
            esito = caso.azione == Azione::LeggiDb ? esitoDi(a.leggiVoce("deposito/schede.db"))
                                                   : esitoDi(a.verificaIntegrale());
            // Each read stands alone: an undamaged entry still reads.
            EXPECT_EQ(waitOrThrow(a.leggiVoce("a")).byte, QByteArray("ciao"));
        }
        EXPECT_EQ(esito.codice, QLatin1String(caso.codice));
        EXPECT_EQ(esito.messaggio, caso.messaggio);
    }
}

struct CasoLontano {
    const char* nome;
    std::function<QByteArray(const QByteArray&, qint64 inizioPezzi)> altera;
    qint64 consegnati;
    const char* codice;
    QString messaggio;
};

// Chunks open a few at a time ahead of the reader, yet damage far into an entry surfaces only
// after every chunk before it has been handed out, as when they were read one by one.
TEST(VlsbakLettore, DamageAheadOfTheReaderWaitsForTheChunksBeforeIt)
{
    const qint64 numero = vl::kVlsbakPezziInVolo + 4;
    const QByteArray contenuto = veltest::pattern(numero * kMib, 13);
    const QByteArray buono = veltest::snapshotInMemoria({std::make_shared<vl::VlsbakVoceInMemoria>("media/m", contenuto)});
    const qint64 guasto = numero - 2;
    const CasoLontano casi[] = {
        {"chunk byte", [=](const QByteArray& f, qint64 p) { return inverti(f, p + guasto * (kMib + 16) + 5); },
         guasto, "PEZZO_ALTERATO", QStringLiteral("impronta diversa per il pezzo %1").arg(guasto)},
        {"file cut", [=](const QByteArray& f, qint64 p) { return f.first(p + guasto * (kMib + 16) + 5); }, guasto,
         "TRONCATO", QStringLiteral("il file finisce prima dei pezzi dichiarati")},
    };
    for (const CasoLontano& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const vl::VlsbakApertura a =
            waitOrThrow(vl::vlsbakApri(chiave(), veltest::fonte(caso.altera(buono, inizioPezzi(buono)))));
        std::unique_ptr<vl::MediaByteSource> flusso = a.flussoVoce("media/m");
        QByteArray letto;
        veltest::EsitoVlsbak esito;
        try {
            while (std::optional<QByteArray> pezzo = waitOrThrow(flusso->next()))
                letto += *pezzo;
        } catch (const vl::VlsbakException& e) {
            esito = {e.codice(), e.messaggio()};
        }
        EXPECT_EQ(esito.codice, QLatin1String(caso.codice));
        EXPECT_EQ(esito.messaggio, caso.messaggio);
        EXPECT_TRUE(letto == contenuto.first(caso.consegnati * kMib));
    }
}

QByteArray indiceDi(const Json& pezzi, const Json& voci)
{
    Json indice = Json::object();
    indice["v"] = 1;
    indice["pezzi"] = pezzi;
    indice["voci"] = voci;
    return QByteArray::fromStdString(indice.dump());
}

Json recordPezzo(qint64 i, const char* path, qint64 len, const QByteArray& sigillato)
{
    Json r = Json::object();
    r["i"] = i;
    r["path"] = path;
    r["off"] = 0;
    r["len"] = len;
    r["sha256"] = velplat::sha256(sigillato).toHex().toStdString();
    return r;
}

Json vociAB()
{
    return Json::parse(R"([{"path":"a","byte":3,"meta":{}},{"path":"b","byte":3,"meta":{}}])");
}

struct CasoForgiato {
    const char* nome;
    std::function<veltest::Forgia()> forgia;
    Azione azione;
    const char* codice;
    std::optional<QString> messaggio;
};

// Indexes only a key holder could seal: the checks after the seal still hold.
TEST(VlsbakLettore, SealedIndexesAreStillChecked)
{
    const QByteArray p0 = veltest::pezzoForgiato("aaa", 0, 2);
    const QByteArray p1 = veltest::pezzoForgiato("bbb", 1, 2);
    const Json pezziBuoni = Json::array({recordPezzo(0, "a", 3, p0), recordPezzo(1, "b", 3, p1)});
    const CasoForgiato casi[] = {
        {"records out of order",
         [=] {
             Json pezzi = Json::array({recordPezzo(1, "b", 3, p1), recordPezzo(0, "a", 3, p0)});
             return veltest::forgiaDi(indiceDi(pezzi, vociAB()), {p0, p1});
         },
         Azione::Apri, "CONTEGGIO", QStringLiteral("l'indice dei pezzi non è in ordine")},
        {"count differs from header",
         [=] {
             return veltest::forgiaDi(indiceDi(pezziBuoni, vociAB()), {p0, p1},
                                    [](vl::VlsbakIntestazione& h) { h.numeroPezzi = 3; });
         },
         Azione::Apri, "CONTEGGIO", QStringLiteral("l'indice non conta gli stessi pezzi dell'intestazione")},
        {"digests not under the root",
         [=] {
             Json pezzi = pezziBuoni;
             pezzi[1]["sha256"] = velplat::sha256("altro").toHex().toStdString();
             return veltest::forgiaDi(indiceDi(pezzi, vociAB()), {p0, p1});
         },
         Azione::Apri, "MERKLE", QStringLiteral("la radice Merkle non corrisponde ai pezzi dichiarati")},
        {"root replaced and signed again",
         [=] {
             return veltest::forgiaDi(indiceDi(pezziBuoni, vociAB()), {p0, p1},
                                    [](vl::VlsbakIntestazione& h) { h.merkleRoot = QByteArray(32, '\x01'); });
         },
         Azione::Apri, "CHIAVE_SBAGLIATA", std::nullopt},
        {"upper-case digest",
         [=] {
             Json pezzi = pezziBuoni;
             pezzi[1]["sha256"] = velplat::sha256(p1).toHex().toUpper().toStdString();
             return veltest::forgiaDi(indiceDi(pezzi, vociAB()), {p0, p1});
         },
         Azione::LeggiDb, "PEZZO_ALTERATO", QStringLiteral("impronta diversa per il pezzo 1")},
        {"chunk sealed for another place",
         [=] {
             const QByteArray altro = veltest::pezzoForgiato("bbb", 0, 2);
             Json pezzi = Json::array({recordPezzo(0, "a", 3, p0), recordPezzo(1, "b", 3, altro)});
             return veltest::forgiaDi(indiceDi(pezzi, vociAB()), {p0, altro});
         },
         Azione::LeggiDb, "PEZZO_ALTERATO", std::nullopt},
        {"plaintext total differs",
         [=] {
             return veltest::forgiaDi(indiceDi(pezziBuoni, vociAB()), {p0, p1},
                                    [](vl::VlsbakIntestazione& h) { h.byteInChiaro = 7; });
         },
         Azione::Verifica, "CONTEGGIO", QStringLiteral("lo snapshot dichiara 7 byte in chiaro e ne ha resi 6")},
        {"chunk longer than a chunk",
         [=] {
             Json pezzi = pezziBuoni;
             pezzi[1]["len"] = 4294967296LL;
             return veltest::forgiaDi(indiceDi(pezzi, vociAB()), {p0, p1});
         },
         Azione::Apri, "CONTEGGIO", QStringLiteral("il pezzo 1 dichiara 4294967296 byte, oltre la dimensione di un pezzo")},
    };
    for (const CasoForgiato& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const veltest::Forgia f = caso.forgia();
        auto fonte = veltest::fonte(veltest::forgia(f));
        veltest::EsitoVlsbak esito;
        if (caso.azione == Azione::Apri) {
            esito = esitoDi(vl::vlsbakApri(chiave(), fonte));
        } else {
            const vl::VlsbakApertura a = waitOrThrow(vl::vlsbakApri(chiave(), fonte));
            EXPECT_EQ(waitOrThrow(a.leggiVoce("a")).byte, QByteArray("aaa"));
            esito = caso.azione == Azione::LeggiDb ? esitoDi(a.leggiVoce("b")) : esitoDi(a.verificaIntegrale());
        }
        EXPECT_EQ(esito.codice, QLatin1String(caso.codice));
        EXPECT_EQ(esito.messaggio, caso.messaggio);
    }
}

TEST(VlsbakLettore, SignedEmptyIndexIsShorterThanItsTag)
{
    veltest::Forgia f;
    f.ritocca = [](vl::VlsbakIntestazione& h) { h.lunghezzaIndice = 0; };
    const QByteArray file = veltest::forgia(f).first(vl::kVlsbakInizioIndice);
    ASSERT_EQ(file.size(), 236);
    const veltest::EsitoVlsbak esito = esitoDi(vl::vlsbakApri(chiave(), veltest::fonte(file)));
    EXPECT_EQ(esito.codice, QStringLiteral("TRONCATO"));
    EXPECT_EQ(esito.messaggio, QStringLiteral("pezzo più corto del proprio tag"));
}

// A source that claims to be huge and serves only the header region.
class FonteVastaContata final : public vl::VlsbakFonte {
public:
    explicit FonteVastaContata(QByteArray testa)
        : m_testa(std::move(testa))
    {
    }
    qint64 lunghezza() const override { return qint64(1) << 40; }
    QCoro::Task<QByteArray> leggi(qint64 inizio, qint64 fine) override
    {
        massimo = std::max(massimo, fine - inizio);
        if (fine > m_testa.size())
            throw std::runtime_error("oltre la testa");
        co_return m_testa.mid(inizio, fine - inizio);
    }
    qint64 massimo = 0;

private:
    QByteArray m_testa;
};

TEST(VlsbakLettore, CraftedHeaderSizesNeverDriveAHugeRead)
{
    for (const qint64 lunghezzaIndice : {qint64(4294967295), vl::kVlsbakIndiceMassimo + 1}) {
        veltest::Forgia f;
        f.ritocca = [=](vl::VlsbakIntestazione& h) {
            h.lunghezzaIndice = lunghezzaIndice;
            h.numeroPezzi = 4294967295;
        };
        auto fonte = std::make_shared<FonteVastaContata>(veltest::forgia(f).first(vl::kVlsbakInizioIndice));
        const veltest::EsitoVlsbak esito = esitoDi(vl::vlsbakApri(chiave(), fonte));
        EXPECT_EQ(esito.codice, QStringLiteral("CONTEGGIO"));
        EXPECT_EQ(esito.messaggio, QStringLiteral("l'indice dichiara %1 byte, oltre il limite di %2")
                                       .arg(lunghezzaIndice)
                                       .arg(vl::kVlsbakIndiceMassimo));
        EXPECT_EQ(fonte->massimo, vl::kVlsbakInizioIndice);
    }
}

TEST(VlsbakLettore, TriesKeysInOrderAndReportsTheFirstFailure)
{
    const QByteArray vecchio = veltest::snapshotInMemoria(
        {std::make_shared<vl::VlsbakVoceInMemoria>("a", QByteArray("di prima"))}, veltest::kAltroCodice);
    int prese = 0;
    vl::VlsbakPrendi prendi = [&](QString nome) -> QCoro::Task<std::shared_ptr<vl::VlsbakFonte>> {
        ++prese;
        EXPECT_EQ(nome, QStringLiteral("s1.vlsbak"));
        co_return veltest::fonte(vecchio);
    };
    const vl::VlsbakApertura a = waitOrThrow(vl::vlsbakApriConLeChiavi(
        {chiave(), veltest::chiaveDi(veltest::kAltroCodice)}, prendi, QStringLiteral("s1.vlsbak")));
    EXPECT_EQ(waitOrThrow(a.leggiVoce("a")).byte, QByteArray("di prima"));
    EXPECT_EQ(prese, 2);

    // Every key fails: the first key's failure, not the last one's.
    int chiamata = 0;
    vl::VlsbakPrendi guasta = [&](QString) -> QCoro::Task<std::shared_ptr<vl::VlsbakFonte>> {
        if (++chiamata == 2)
            throw std::runtime_error("destinazione assente");
        co_return veltest::fonte(vecchio);
    };
    const veltest::EsitoVlsbak esito =
        esitoDi(vl::vlsbakApriConLeChiavi({chiave(), chiave()}, guasta, QStringLiteral("s1.vlsbak")));
    EXPECT_EQ(esito.codice, QStringLiteral("CHIAVE_SBAGLIATA"));
    EXPECT_EQ(chiamata, 2);

    EXPECT_THROW(waitOrThrow(vl::vlsbakApriConLeChiavi({}, prendi, QStringLiteral("s1.vlsbak"))), std::logic_error);
}

} // namespace

} // namespace vlsbak_lettore_test
