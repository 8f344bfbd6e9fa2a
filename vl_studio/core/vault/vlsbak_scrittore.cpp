#include "vl_studio/core/vault/vlsbak_scrittore.h"

#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_intestazione.h"
#include "vl_studio/core/vault/vlsbak_pezzi_in_volo.h"

#include <cstring>
#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kMassimoPezzi = 0xFFFFFFFFLL;

[[noreturn]] void lunghezzaVoce(const QString& messaggio)
{
    throw VlsbakException(QStringLiteral("LUNGHEZZA_VOCE"), messaggio);
}

qint64 pezziDi(qint64 lunghezza)
{
    if (lunghezza == 0)
        return 1;
    return lunghezza / kVlsbakDimensionePezzo + (lunghezza % kVlsbakDimensionePezzo != 0 ? 1 : 0);
}

// What one write accumulates while the entries stream through. Chunks seal on workers a few
// at a time and reach the output, the leaves and the records in index order.
struct Scrittura {
    VlsbakUscita& uscita;
    VlsbakPezziInVolo inVolo;
    qint64 previsti = 0;
    qint64 avviati = 0;
    QList<QByteArray> foglie;
    Json pezzi = Json::array();
    // Entry path and plaintext range of the chunks in flight, oldest first.
    struct Atteso {
        QString percorso;
        qint64 off;
        qint64 len;
    };
    std::deque<Atteso> attesi;

    QCoro::Task<> scriviPrimo()
    {
        const VlsbakPezzoSigillato pezzo = co_await inVolo.primo();
        const Atteso atteso = std::move(attesi.front());
        attesi.pop_front();
        uscita.aggiungi(pezzo.sigillato);
        foglie.append(vlsbakFoglia(pezzo.impronta));
        Json record = Json::object();
        record["i"] = pezzo.indice;
        record["path"] = atteso.percorso.toStdString();
        record["off"] = atteso.off;
        record["len"] = atteso.len;
        record["sha256"] = pezzo.impronta.toHex().toStdString();
        pezzi.push_back(std::move(record));
    }

    // Writes out the oldest chunks until a buffer is free for the next one.
    QCoro::Task<> liberaPosto()
    {
        while (inVolo.pieni())
            co_await scriviPrimo();
    }

    QCoro::Task<> scriviTutti()
    {
        while (!inVolo.vuoti())
            co_await scriviPrimo();
    }

    // Starts the next chunk: `lunghezza` bytes of `pezzo` from `inizio`, or, with a null
    // `pezzo`, the bytes gathered in the free buffer. `prodottiDellaVoce` counts the entry's
    // bytes up to the chunk's end.
    QCoro::Task<> emetti(QByteArray pezzo, qsizetype inizio, qsizetype lunghezza, QString percorso,
                         qint64 prodottiDellaVoce)
    {
        if (avviati >= previsti) {
            lunghezzaVoce(QStringLiteral("le voci hanno prodotto più pezzi dei %1 previsti: una lunghezza dichiarata "
                                         "non corrisponde ai byte")
                              .arg(previsti));
        }
        co_await liberaPosto();
        inVolo.avvia(avviati, std::move(pezzo), inizio, lunghezza);
        attesi.push_back(Atteso{std::move(percorso), prodottiDellaVoce - lunghezza, lunghezza});
        ++avviati;
    }

    // Cuts one piece of an entry into chunks: whole chunks inside the piece are sealed from it,
    // the rest is gathered in the free buffer. `prodotti` and `raccolti` carry the entry's
    // count and the bytes gathered so far from one piece to the next.
    QCoro::Task<> taglia(QByteArray evento, QString percorso, qint64& prodotti, qsizetype& raccolti)
    {
        qsizetype posizione = 0;
        while (posizione < evento.size()) {
            const qsizetype resto = evento.size() - posizione;
            if (raccolti == 0 && resto >= kVlsbakDimensionePezzo) {
                prodotti += kVlsbakDimensionePezzo;
                co_await emetti(evento, posizione, kVlsbakDimensionePezzo, percorso, prodotti);
                posizione += kVlsbakDimensionePezzo;
                continue;
            }
            if (raccolti == 0)
                co_await liberaPosto();
            const qsizetype presi = std::min<qsizetype>(kVlsbakDimensionePezzo - raccolti, resto);
            std::memcpy(inVolo.raccolta() + raccolti, evento.constData() + posizione, size_t(presi));
            raccolti += presi;
            posizione += presi;
            prodotti += presi;
            if (raccolti == kVlsbakDimensionePezzo) {
                co_await emetti(QByteArray(), 0, raccolti, percorso, prodotti);
                raccolti = 0;
            }
        }
    }

    // Streams one entry into chunks; answers the bytes produced. The next piece is being read
    // while the current one is cut, so the reads do not wait behind the seals; a failure waits
    // for that read to end before it leaves, since the read still uses the stream.
    QCoro::Task<qint64> voce(MediaByteSource& flusso, const QString& percorso, qint64 dichiarata)
    {
        qint64 prodotti = 0;
        qsizetype raccolti = 0;
        std::optional<QByteArray> evento = co_await flusso.next();
        while (evento) {
            QCoro::Task<std::optional<QByteArray>> prossimo = flusso.next();
            std::exception_ptr errore;
            try {
                co_await taglia(std::move(*evento), percorso, prodotti, raccolti);
            } catch (...) {
                errore = std::current_exception();
            }
            if (errore) {
                try {
                    co_await prossimo;
                } catch (...) {
                    // The first failure is the one that ends the write.
                }
                std::rethrow_exception(errore);
            }
            evento = co_await prossimo;
        }
        if (raccolti > 0 || dichiarata == 0)
            co_await emetti(QByteArray(), 0, raccolti, percorso, prodotti);
        co_return prodotti;
    }
};

class FlussoInMemoria final : public MediaByteSource {
public:
    explicit FlussoInMemoria(QByteArray byte)
        : m_byte(std::move(byte))
    {
    }
    QCoro::Task<std::optional<QByteArray>> next() override
    {
        if (m_finito)
            co_return std::nullopt;
        m_finito = true;
        co_return std::optional<QByteArray>(m_byte);
    }
    void cancel() override { m_finito = true; }

private:
    QByteArray m_byte;
    bool m_finito = false;
};

} // namespace

VlsbakVoceInMemoria::VlsbakVoceInMemoria(QString percorso, QByteArray byte, nlohmann::ordered_json meta)
    : m_percorso(std::move(percorso))
    , m_byte(std::move(byte))
    , m_meta(std::move(meta))
{
}

std::shared_ptr<VlsbakVoceInMemoria> VlsbakVoceInMemoria::json(QString percorso, const nlohmann::ordered_json& mappa,
                                                               nlohmann::ordered_json meta)
{
    return std::make_shared<VlsbakVoceInMemoria>(std::move(percorso), QByteArray::fromStdString(mappa.dump()),
                                                 std::move(meta));
}

std::unique_ptr<MediaByteSource> VlsbakVoceInMemoria::apri()
{
    return std::make_unique<FlussoInMemoria>(m_byte);
}

VlsbakVoceAFlusso::VlsbakVoceAFlusso(QString percorso, qint64 lunghezza, nlohmann::ordered_json meta,
                                     Apritore apritore)
    : m_percorso(std::move(percorso))
    , m_lunghezza(lunghezza)
    , m_meta(std::move(meta))
    , m_apritore(std::move(apritore))
{
}

VlsbakScrittore::VlsbakScrittore(VlsbakDatiScrittura dati)
    : m_dati(std::move(dati))
{
}

QCoro::Task<VlsbakTesta> VlsbakScrittore::scrivi(VlsbakUscita& uscita)
{
    if (m_usato)
        throw std::logic_error("uno scrittore scrive un solo snapshot");
    m_usato = true;
    if (!m_dati.firmatario || !m_dati.riservaSerie)
        throw std::logic_error("scrittore senza firmatario o senza riserva della serie");
    if (m_dati.voci.empty())
        throw VlsbakException(QStringLiteral("VUOTO"), QStringLiteral("uno snapshot senza voci non è uno snapshot"));

    qint64 previsti = 0;
    for (const std::shared_ptr<VlsbakVoce>& voce : m_dati.voci) {
        const qint64 lunghezza = voce->lunghezza();
        if (lunghezza < 0)
            lunghezzaVoce(QStringLiteral("\"%1\" dichiara %2 byte").arg(voce->percorso()).arg(lunghezza));
        previsti += pezziDi(lunghezza);
        if (previsti > kMassimoPezzi)
            lunghezzaVoce(QStringLiteral("le voci chiedono più di %1 pezzi").arg(kMassimoPezzi));
    }
    // A field of the wrong width fails now, before a series number is used up.
    VlsbakIntestazione intestazione;
    intestazione.salt = m_dati.salt;
    intestazione.deviceId = m_dati.deviceId;
    intestazione.studioId = m_dati.studioId;
    intestazione.merkleRoot = QByteArray(32, '\0');
    intestazione.chiaveVerifica = QByteArray(32, '\0');
    intestazione.parteFirmata();

    const qint64 serie = co_await m_dati.riservaSerie();
    if (serie <= 0)
        throw VlsbakException(QStringLiteral("CAMPO"), QStringLiteral("serie riservata non valida: %1").arg(serie));

    const velplat::SecretBytes chiaveSnapshot = vlsbakChiaveSnapshotSulPosto(m_dati.chiaveBackup, m_dati.salt, serie);
    Scrittura scrittura{uscita, VlsbakPezziInVolo(chiaveSnapshot, serie, previsti, m_dati.pezziInVolo), previsti};
    Json voci = Json::array();
    qint64 totale = 0;
    for (const std::shared_ptr<VlsbakVoce>& voce : m_dati.voci) {
        const QString percorso = voce->percorso();
        const qint64 dichiarata = voce->lunghezza();
        std::unique_ptr<MediaByteSource> flusso = voce->apri();
        qint64 prodotti = 0;
        try {
            prodotti = co_await scrittura.voce(*flusso, percorso, dichiarata);
        } catch (...) {
            flusso->cancel();
            throw;
        }
        if (prodotti != dichiarata) {
            lunghezzaVoce(
                QStringLiteral("\"%1\" dichiara %2 byte e ne ha prodotti %3").arg(percorso).arg(dichiarata).arg(prodotti));
        }
        Json record = Json::object();
        record["path"] = percorso.toStdString();
        record["byte"] = prodotti;
        record["meta"] = voce->meta();
        voci.push_back(std::move(record));
        totale += prodotti;
    }
    co_await scrittura.scriviTutti();
    if (qint64(scrittura.foglie.size()) != previsti) {
        lunghezzaVoce(QStringLiteral("previsti %1 pezzi, prodotti %2").arg(previsti).arg(scrittura.foglie.size()));
    }

    const QByteArray radice = vlsbakRadiceMerkle(scrittura.foglie);
    Json indice = Json::object();
    indice["v"] = 1;
    indice["pezzi"] = std::move(scrittura.pezzi);
    indice["voci"] = std::move(voci);
    Json eliminate = Json::array();
    for (const QString& percorso : std::as_const(m_dati.eliminate))
        eliminate.push_back(percorso.toStdString());
    indice["eliminate"] = std::move(eliminate);
    QByteArray testoIndice = QByteArray::fromStdString(indice.dump());
    indice = Json();
    const QByteArray indiceSigillato = co_await vlsbakCifra(radice, std::move(testoIndice), chiaveSnapshot,
                                                            vlsbakNonceIndiceSulPosto(chiaveSnapshot));
    // Readers refuse a larger index, so a snapshot carrying one would be lost.
    if (indiceSigillato.size() > kVlsbakIndiceMassimo) {
        throw VlsbakException(QStringLiteral("CAMPO"), QStringLiteral("l'indice di %1 byte supera il limite di %2")
                                                           .arg(indiceSigillato.size())
                                                           .arg(kVlsbakIndiceMassimo));
    }

    intestazione.serie = serie;
    intestazione.serieBase = m_dati.serieBase;
    intestazione.creatoMs = m_dati.creatoMs;
    intestazione.numeroPezzi = previsti;
    intestazione.dimensionePezzo = kVlsbakDimensionePezzo;
    intestazione.byteInChiaro = totale;
    intestazione.merkleRoot = radice;
    intestazione.lunghezzaIndice = indiceSigillato.size();
    intestazione.chiaveVerifica = co_await m_dati.firmatario->chiavePubblica();
    const QByteArray parteFirmata = intestazione.parteFirmata();
    const QByteArray firma = co_await m_dati.firmatario->firma(parteFirmata);
    if (firma.size() != kVlsbakLunghezzaFirma)
        throw VlsbakException(QStringLiteral("CAMPO"), QStringLiteral("la firma Ed25519 deve essere 64 byte"));
    co_return VlsbakTesta{parteFirmata + firma + indiceSigillato, serie};
}

} // namespace vl
