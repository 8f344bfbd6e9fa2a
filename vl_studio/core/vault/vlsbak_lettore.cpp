#include "vl_studio/core/vault/vlsbak_lettore.h"

#include "platform/crypto/ed25519_key_pair.h"
#include "platform/crypto/sha256.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_exception.h"
#include "vl_studio/core/vault/vlsbak_lavoro.h"
#include "vl_studio/core/vault/vlsbak_pezzi_in_volo.h"

#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vl {

using Json = nlohmann::ordered_json;

struct VlsbakApertura::Dati {
    VlsbakIntestazione intestazione;
    QStringList eliminate;
    std::shared_ptr<VlsbakFonte> fonte;
    velplat::SecretBytes chiaveSnapshot;
    Json pezzi;
    Json voci;
    // Per chunk, from the records: where its stored bytes start, its plaintext length, its
    // digest text and its entry's path.
    std::vector<qint64> inizi;
    std::vector<qint64> lunghezze;
    std::vector<std::string> impronte;
    std::vector<QString> percorsi;
};

namespace {

[[noreturn]] void errore(const char* codice, const QString& messaggio)
{
    throw VlsbakException(QLatin1String(codice), messaggio);
}

[[noreturn]] void tipoSbagliato(const std::string& cosa)
{
    throw Json::type_error::create(302, cosa, nullptr);
}

QByteArray daEsadecimale(const std::string& testo)
{
    if (testo.size() % 2 != 0)
        throw std::invalid_argument("esadecimale di lunghezza dispari");
    auto cifra = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        throw std::invalid_argument("carattere non esadecimale");
    };
    QByteArray byte(qsizetype(testo.size() / 2), '\0');
    for (size_t i = 0; i < testo.size(); i += 2)
        byte[qsizetype(i / 2)] = char((cifra(testo[i]) << 4) | cifra(testo[i + 1]));
    return byte;
}

const Json& listaDiOggetti(const Json& indice, const char* chiave)
{
    const Json& lista = indice.at(chiave);
    if (!lista.is_array())
        tipoSbagliato(std::string("\"") + chiave + "\" non è una lista");
    for (const Json& elemento : lista) {
        if (!elemento.is_object())
            tipoSbagliato(std::string("\"") + chiave + "\" contiene un elemento che non è un oggetto");
    }
    return lista;
}

// A source must give exactly the range asked for.
QCoro::Task<QByteArray> leggiEsatti(VlsbakFonte& fonte, qint64 inizio, qint64 fine)
{
    QByteArray byte = co_await fonte.leggi(inizio, fine);
    if (byte.size() != fine - inizio)
        errore("TRONCATO", QStringLiteral("intervallo fuori dal file"));
    co_return byte;
}

// Decrypts, parses and checks the index; the parts of the opened container it yields.
std::shared_ptr<VlsbakApertura::Dati> apriIndice(VlsbakIntestazione intestazione, velplat::SecretBytes chiaveSnapshot,
                                                 const QByteArray& sigillato)
{
    auto d = std::make_shared<VlsbakApertura::Dati>();
    const QByteArray chiaro = vlsbakDecifraSulPosto(intestazione.merkleRoot, chiaveSnapshot, sigillato,
                                                    QStringLiteral("CHIAVE_SBAGLIATA"),
                                                    vlsbakNonceIndiceSulPosto(chiaveSnapshot));
    Json indice = Json::parse(chiaro.constBegin(), chiaro.constEnd());
    if (!indice.is_object())
        tipoSbagliato("l'indice non è un oggetto");

    const Json& pezzi = listaDiOggetti(indice, "pezzi");
    if (qint64(pezzi.size()) != intestazione.numeroPezzi)
        errore("CONTEGGIO", QStringLiteral("l'indice non conta gli stessi pezzi dell'intestazione"));
    for (size_t i = 0; i < pezzi.size(); ++i) {
        const Json& posizione = pezzi[i].contains("i") ? pezzi[i]["i"] : Json();
        if (!posizione.is_number_integer() || posizione.get<qint64>() != qint64(i))
            errore("CONTEGGIO", QStringLiteral("l'indice dei pezzi non è in ordine"));
    }
    QList<QByteArray> foglie;
    foglie.reserve(qsizetype(pezzi.size()));
    d->impronte.reserve(pezzi.size());
    for (const Json& pezzo : pezzi) {
        d->impronte.push_back(pezzo.at("sha256").get<std::string>());
        foglie.append(vlsbakFoglia(daEsadecimale(d->impronte.back())));
    }
    if (!vlsbakImprontaUguale(vlsbakRadiceMerkle(foglie), intestazione.merkleRoot))
        errore("MERKLE", QStringLiteral("la radice Merkle non corrisponde ai pezzi dichiarati"));

    if (indice.contains("eliminate") && !indice["eliminate"].is_null()) {
        const Json& eliminate = indice["eliminate"];
        if (!eliminate.is_array())
            tipoSbagliato("\"eliminate\" non è una lista");
        for (const Json& percorso : eliminate)
            d->eliminate.append(QString::fromStdString(percorso.get<std::string>()));
    }
    listaDiOggetti(indice, "voci");

    // Offsets are fixed once here; a chunk length outside one chunk would let a record drive
    // a read (and an allocation) of any size.
    qint64 inizio = kVlsbakInizioIndice + intestazione.lunghezzaIndice;
    d->inizi.reserve(pezzi.size());
    d->lunghezze.reserve(pezzi.size());
    d->percorsi.reserve(pezzi.size());
    for (size_t i = 0; i < pezzi.size(); ++i) {
        const Json& len = pezzi[i].at("len");
        if (!len.is_number_integer())
            tipoSbagliato("\"len\" non è un intero");
        const qint64 lunghezza = len.get<qint64>();
        if (lunghezza < 0 || lunghezza > kVlsbakDimensionePezzo) {
            errore("CONTEGGIO", QStringLiteral("il pezzo %1 dichiara %2 byte, oltre la dimensione di un pezzo")
                                    .arg(i)
                                    .arg(lunghezza));
        }
        d->inizi.push_back(inizio);
        d->lunghezze.push_back(lunghezza);
        d->percorsi.push_back(QString::fromStdString(pezzi[i].at("path").get<std::string>()));
        inizio += lunghezza + kVlsbakLunghezzaTag;
    }
    d->intestazione = std::move(intestazione);
    d->chiaveSnapshot = std::move(chiaveSnapshot);
    d->pezzi = std::move(indice["pezzi"]);
    d->voci = std::move(indice["voci"]);
    return d;
}

// Checks the stored bytes' digest, then opens them where they lie: the plaintext comes back in
// the buffer the source filled.
QByteArray aprePezzo(QByteArray sigillato, const std::string& impronta, qint64 indice,
                     const VlsbakIntestazione& intestazione, const velplat::SecretBytes& chiave)
{
    if (velplat::sha256(sigillato).toHex().toStdString() != impronta)
        errore("PEZZO_ALTERATO", QStringLiteral("impronta diversa per il pezzo %1").arg(indice));
    vlsbakDecifraNelPosto(vlsbakAadPezzo(intestazione.numeroPezzi, indice, intestazione.serie), chiave, sigillato,
                          QStringLiteral("PEZZO_ALTERATO"), vlsbakNoncePezzoSulPosto(chiave, indice));
    return sigillato;
}

// The stored bytes of one chunk.
QCoro::Task<QByteArray> leggiPezzo(std::shared_ptr<const VlsbakApertura::Dati> d, qint64 indice)
{
    const qint64 inizio = d->inizi[size_t(indice)];
    const qint64 fine = inizio + d->lunghezze[size_t(indice)] + kVlsbakLunghezzaTag;
    if (d->fonte->lunghezza() < fine)
        errore("TRONCATO", QStringLiteral("il file finisce prima dei pezzi dichiarati"));
    QByteArray sigillato = co_await leggiEsatti(*d->fonte, inizio, fine);
    co_return sigillato;
}

// Opens chunks on workers a few at a time and hands out their plaintext in list order. The
// source is read one range at a time, in order, the next range already being read while the
// caller takes a chunk; a read that fails is raised after the chunks before it have been handed
// out, as if they were read one by one.
class PezziInChiaro {
public:
    PezziInChiaro(std::shared_ptr<const VlsbakApertura::Dati> d, std::vector<qint64> pezzi)
        : m_d(std::move(d))
        , m_pezzi(std::move(pezzi))
    {
    }

    QCoro::Task<std::optional<QByteArray>> prossimo()
    {
        avviaLettura();
        while (m_lettura && m_inVolo.size() < size_t(kVlsbakPezziInVolo)) {
            QCoro::Task<QByteArray> lettura = std::move(*m_lettura);
            m_lettura.reset();
            const qint64 indice = m_pezzi[m_letti - 1];
            try {
                QByteArray sigillato = co_await lettura;
                m_inVolo.push_back(apri(indice, std::move(sigillato)));
            } catch (...) {
                m_erroreLettura = std::current_exception();
            }
            avviaLettura();
        }
        if (m_inVolo.empty()) {
            if (m_erroreLettura)
                std::rethrow_exception(m_erroreLettura);
            co_return std::nullopt;
        }
        QCoro::Task<QByteArray> primo = std::move(m_inVolo.front());
        m_inVolo.pop_front();
        QByteArray chiaro = co_await primo;
        co_return std::optional<QByteArray>(std::move(chiaro));
    }

    // Nothing more is read or handed out; openings still running end on their own.
    void annulla()
    {
        m_letti = m_pezzi.size();
        m_lettura.reset();
        m_inVolo.clear();
        m_erroreLettura = nullptr;
    }

private:
    // Starts reading the next range unless one is being read, all are read or one failed.
    void avviaLettura()
    {
        if (m_lettura || m_erroreLettura || m_letti >= m_pezzi.size())
            return;
        m_lettura.emplace(leggiPezzo(m_d, m_pezzi[m_letti]));
        ++m_letti;
    }

    QCoro::Task<QByteArray> apri(qint64 indice, QByteArray sigillato) const
    {
        const qsizetype byte = sigillato.size();
        auto lavoro = [d = m_d, indice, sigillato = std::move(sigillato)]() mutable {
            return aprePezzo(std::move(sigillato), d->impronte[size_t(indice)], indice, d->intestazione,
                             d->chiaveSnapshot);
        };
        return detail::vlsbakLavoro(byte, std::move(lavoro));
    }

    std::shared_ptr<const VlsbakApertura::Dati> m_d;
    std::vector<qint64> m_pezzi;
    size_t m_letti = 0;
    // The range being read (it holds the opened container, so it may outlive this object).
    std::optional<QCoro::Task<QByteArray>> m_lettura;
    std::deque<QCoro::Task<QByteArray>> m_inVolo;
    std::exception_ptr m_erroreLettura;
};

std::vector<qint64> pezziDellaVoce(const VlsbakApertura::Dati& d, const QString& percorso)
{
    std::vector<qint64> scelti;
    for (size_t i = 0; i < d.percorsi.size(); ++i) {
        if (d.percorsi[i] == percorso)
            scelti.push_back(qint64(i));
    }
    if (scelti.empty())
        errore("VOCE_ASSENTE", QStringLiteral("lo snapshot non contiene \"%1\"").arg(percorso));
    return scelti;
}

class FlussoVoce final : public MediaByteSource {
public:
    FlussoVoce(std::shared_ptr<const VlsbakApertura::Dati> d, std::vector<qint64> pezzi)
        : m_pezzi(std::move(d), std::move(pezzi))
    {
    }

    QCoro::Task<std::optional<QByteArray>> next() override
    {
        std::optional<QByteArray> chiaro = co_await m_pezzi.prossimo();
        co_return chiaro;
    }

    void cancel() override { m_pezzi.annulla(); }

private:
    PezziInChiaro m_pezzi;
};

} // namespace

VlsbakApertura::VlsbakApertura(std::shared_ptr<const Dati> dati)
    : m_d(std::move(dati))
{
}

const VlsbakIntestazione& VlsbakApertura::intestazione() const
{
    return m_d->intestazione;
}

const QStringList& VlsbakApertura::eliminate() const
{
    return m_d->eliminate;
}

const std::shared_ptr<VlsbakFonte>& VlsbakApertura::fonte() const
{
    return m_d->fonte;
}

const velplat::SecretBytes& VlsbakApertura::chiaveSnapshot() const
{
    return m_d->chiaveSnapshot;
}

const nlohmann::ordered_json& VlsbakApertura::pezzi() const
{
    return m_d->pezzi;
}

const nlohmann::ordered_json& VlsbakApertura::voci() const
{
    return m_d->voci;
}

QStringList VlsbakApertura::percorsi() const
{
    QStringList percorsi;
    for (const Json& voce : m_d->voci)
        percorsi.append(QString::fromStdString(voce.at("path").get<std::string>()));
    return percorsi;
}

nlohmann::ordered_json VlsbakApertura::metaDi(const QString& percorso) const
{
    const std::string cercato = percorso.toStdString();
    for (const Json& voce : m_d->voci) {
        if (voce.at("path").get<std::string>() != cercato)
            continue;
        if (!voce.contains("meta") || voce["meta"].is_null())
            return Json::object();
        if (!voce["meta"].is_object())
            tipoSbagliato("\"meta\" non è un oggetto");
        return voce["meta"];
    }
    errore("VOCE_ASSENTE", QStringLiteral("lo snapshot non contiene \"%1\"").arg(percorso));
}

QCoro::Task<VlsbakVoceLetta> VlsbakApertura::leggiVoce(QString percorso) const
{
    const std::shared_ptr<const Dati> d = m_d;
    std::vector<qint64> scelti = pezziDellaVoce(*d, percorso);
    VlsbakVoceLetta letta;
    qint64 totale = 0;
    for (const qint64 indice : scelti)
        totale += d->lunghezze[size_t(indice)];
    letta.byte.reserve(totale);
    PezziInChiaro pezzi(d, std::move(scelti));
    while (true) {
        const std::optional<QByteArray> chiaro = co_await pezzi.prossimo();
        if (!chiaro)
            break;
        letta.byte += *chiaro;
    }
    letta.meta = VlsbakApertura(d).metaDi(percorso);
    co_return letta;
}

std::unique_ptr<MediaByteSource> VlsbakApertura::flussoVoce(const QString& percorso) const
{
    return std::make_unique<FlussoVoce>(m_d, pezziDellaVoce(*m_d, percorso));
}

QCoro::Task<qint64> VlsbakApertura::verificaIntegrale() const
{
    const std::shared_ptr<const Dati> d = m_d;
    std::vector<qint64> tutti(d->inizi.size());
    for (size_t indice = 0; indice < tutti.size(); ++indice)
        tutti[indice] = qint64(indice);
    PezziInChiaro pezzi(d, std::move(tutti));
    qint64 totale = 0;
    while (true) {
        const std::optional<QByteArray> chiaro = co_await pezzi.prossimo();
        if (!chiaro)
            break;
        totale += chiaro->size();
    }
    if (totale != d->intestazione.byteInChiaro) {
        errore("CONTEGGIO", QStringLiteral("lo snapshot dichiara %1 byte in chiaro e ne ha resi %2")
                                .arg(d->intestazione.byteInChiaro)
                                .arg(totale));
    }
    co_return totale;
}

QCoro::Task<VlsbakIntestazione> vlsbakLeggiIntestazione(std::shared_ptr<VlsbakFonte> fonte)
{
    if (fonte->lunghezza() < kVlsbakInizioIndice)
        errore("TRONCATO", QStringLiteral("file più corto dell'intestazione"));
    const QByteArray byte = co_await leggiEsatti(*fonte, 0, kVlsbakLunghezzaIntestazione);
    co_return VlsbakIntestazione::dallaParteFirmata(byte);
}

QCoro::Task<VlsbakApertura> vlsbakApri(velplat::SecretBytes chiaveBackup, std::shared_ptr<VlsbakFonte> fonte)
{
    const qint64 lunghezza = fonte->lunghezza();
    if (lunghezza < kVlsbakInizioIndice)
        errore("TRONCATO", QStringLiteral("file più corto dell'intestazione"));
    // Header and signature come from one read, so the bytes decoded are the bytes verified.
    const QByteArray testa = co_await leggiEsatti(*fonte, 0, kVlsbakInizioIndice);
    const QByteArrayView parteFirmata = QByteArrayView(testa).first(kVlsbakLunghezzaIntestazione);
    VlsbakIntestazione intestazione = VlsbakIntestazione::dallaParteFirmata(parteFirmata);
    if (lunghezza < kVlsbakInizioIndice + intestazione.lunghezzaIndice)
        errore("TRONCATO", QStringLiteral("il file finisce dentro l'indice"));
    if (!velplat::ed25519Verify(intestazione.chiaveVerifica, parteFirmata,
                                QByteArrayView(testa).sliced(kVlsbakLunghezzaIntestazione))) {
        errore("FIRMA", QStringLiteral("la firma dell'intestazione non è valida"));
    }
    if (intestazione.lunghezzaIndice > kVlsbakIndiceMassimo) {
        errore("CONTEGGIO", QStringLiteral("l'indice dichiara %1 byte, oltre il limite di %2")
                                .arg(intestazione.lunghezzaIndice)
                                .arg(kVlsbakIndiceMassimo));
    }
    velplat::SecretBytes chiaveSnapshot =
        vlsbakChiaveSnapshotSulPosto(chiaveBackup, intestazione.salt, intestazione.serie);
    const QByteArray sigillato =
        co_await leggiEsatti(*fonte, kVlsbakInizioIndice, kVlsbakInizioIndice + intestazione.lunghezzaIndice);
    auto lavoro = [intestazione, chiaveSnapshot, sigillato] {
        return apriIndice(intestazione, chiaveSnapshot, sigillato);
    };
    std::shared_ptr<VlsbakApertura::Dati> dati = co_await detail::vlsbakLavoro(sigillato.size(), std::move(lavoro));
    dati->fonte = std::move(fonte);
    co_return VlsbakApertura(std::move(dati));
}

QCoro::Task<VlsbakApertura> vlsbakApriConLeChiavi(QList<velplat::SecretBytes> chiavi, VlsbakPrendi prendi,
                                                  QString nome)
{
    if (chiavi.isEmpty())
        throw std::logic_error(("nessuna chiave per " + nome).toStdString());
    std::exception_ptr prima;
    for (const velplat::SecretBytes& chiave : std::as_const(chiavi)) {
        try {
            std::shared_ptr<VlsbakFonte> fonte = co_await prendi(nome);
            co_return co_await vlsbakApri(chiave, std::move(fonte));
        } catch (...) {
            if (!prima)
                prima = std::current_exception();
        }
    }
    std::rethrow_exception(prima);
}

} // namespace vl
