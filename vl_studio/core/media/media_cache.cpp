#include "vl_studio/core/media/media_cache.h"

#include "platform/crypto/hkdf_sha256.h"
#include "platform/crypto/hmac_sha256.h"
#include "platform/crypto/secure_random.h"
#include "platform/files/app_folders.h"
#include "platform/securestore/secure_store.h"
#include "vl_studio/core/utils/carico_condiviso.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/secure_key_unavailable_exception.h"
#include "vl_studio/core/media/media_client_exception.h"
#include "vl_studio/core/media/velblob_exception.h"
#include "vl_studio/core/media/velblob_stream.h"
#include "vl_studio/core/media/velblob_writer.h"

#include "platform/async/run_on_worker.h"
#include "platform/files/atomic_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>

namespace vl {

namespace {

// Fixed for the life of the stored entries: backups restored elsewhere find entries by them.
constexpr char kEtichettaCache[] = "vel-media-cache-v1";
constexpr char kEtichettaMateriale[] = "cachekey";
constexpr char kPrefissoNome[] = "nome:";
constexpr char kPrefissoChiave[] = "cek:";
static_assert(sizeof(kEtichettaCache) - 1 == 18);
static_assert(sizeof(kEtichettaMateriale) - 1 == 8);
static_assert(sizeof(kPrefissoNome) - 1 == 5);
static_assert(sizeof(kPrefissoChiave) - 1 == 4);

const QString kChiaveMadre = QStringLiteral("mfy_urnbr_jnfwk_gym_b2");
const QString kChiaviEreditate = QStringLiteral("mfy_urnbr_jnfwk_gym_b2_ereditate");
const QString kFileAlSicuro = QStringLiteral("al_sicuro.json");

MediaClientException chiaviAssenti(const QString& messaggio)
{
    return MediaClientException(MediaFailureKind::keyUnavailable, QStringLiteral("MEDIA_KEYSTORE_UNAVAILABLE"), messaggio);
}

// A stored key that is not base64 fails with the decoding error as it is.
QByteArray decodifica(const QString& testo)
{
    const auto grezza = daBase64(testo.trimmed());
    if (!grezza)
        throw std::invalid_argument("the stored media master key is not base64");
    return *grezza;
}

MediaCache::Materiale materialeDi(const QByteArray& madre)
{
    const velplat::SecretBytes m = velplat::hkdfSha256(madre, kEtichettaCache, kEtichettaMateriale, 64);
    return {m.slice(0, 32), m.slice(32, 32)};
}

QString nomeVoce(const MediaCache::Materiale& m, const QString& blobRef)
{
    const QByteArray mac = velplat::hmacSha256(m.chiaveNomi.view(), QByteArray(kPrefissoNome) + blobRef.toUtf8());
    return QString::fromLatin1(mac.toHex()) + QStringLiteral(".vb");
}

velplat::SecretBytes cekVoce(const MediaCache::Materiale& m, const QString& blobRef)
{
    return velplat::SecretBytes::copyOf(
        velplat::hmacSha256(m.chiaveVoce.view(), QByteArray(kPrefissoChiave) + blobRef.toUtf8()));
}

struct StatoVoce {
    QString path;
    qint64 lunghezza = 0;
    QDateTime modificata;
};

// Length and last use of each entry, read off the UI thread.
QList<StatoVoce> statoVoci(const QStringList& paths)
{
    QList<StatoVoce> stati;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile())
            stati.append({path, info.size(), info.lastModified()});
    }
    return stati;
}

QString nomeFile(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Collects a stream into a private (0600) file, written under a ".part" name first.
QCoro::Task<> scriviFlusso(const IoMediaFileSystem& fs, MediaByteSource& sorgente, QString part)
{
    std::unique_ptr<IoMediaSink> sink = fs.openWrite(part);
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::exception_ptr errore;
    try {
        while (true) {
            std::optional<QByteArray> pezzo = co_await sorgente.next();
            if (!pezzo)
                break;
            sink->add(std::move(*pezzo));
            co_await sink->flush();
        }
        co_await sink->close();
        co_return;
    } catch (...) {
        errore = std::current_exception();
    }
    try {
        co_await sink->close();
    } catch (...) {
    }
    std::rethrow_exception(errore);
}

} // namespace

SecureMediaKeyStore::SecureMediaKeyStore(velplat::SecureStore& scrigno)
    : m_scrigno(scrigno)
{
}

QCoro::Task<std::optional<QString>> SecureMediaKeyStore::readKey(QString key)
{
    std::optional<QString> valore;
    try {
        valore = co_await m_scrigno.read(key);
    } catch (const velplat::SecureStoreError& error) {
        throw SecureKeyUnavailableException(QStringLiteral("read_failed: ") + QString::fromUtf8(error.what()));
    }
    if (valore && valore->isEmpty())
        valore.reset();
    co_return valore;
}

QCoro::Task<> SecureMediaKeyStore::writeKey(QString key, QString value)
{
    try {
        co_await m_scrigno.write(key, value);
    } catch (const velplat::SecureStoreError& error) {
        throw SecureKeyUnavailableException(QStringLiteral("write_failed: ") + QString::fromUtf8(error.what()));
    }
}

MediaCache::MediaCache(std::shared_ptr<IoMediaFileSystem> fileSystem, SecureMediaKeyStore keyStore,
                       QString cartellaCopie, qint64 limite)
    : m_fileSystem(std::move(fileSystem))
    , m_keyStore(keyStore)
    , m_cartellaCopie(std::move(cartellaCopie))
    , m_limite(limite)
{
}

MediaCache::~MediaCache() = default;

QCoro::Task<std::optional<QString>> MediaCache::leggiChiave(const QString& key)
{
    try {
        std::optional<QString> valore = co_await m_keyStore.readKey(key);
        co_return valore;
    } catch (const SecureKeyUnavailableException& error) {
        throw chiaviAssenti(error.message());
    }
}

QCoro::Task<> MediaCache::scriviChiave(const QString& key, const QString& value)
{
    try {
        co_await m_keyStore.writeKey(key, value);
    } catch (const SecureKeyUnavailableException& error) {
        throw chiaviAssenti(error.message());
    }
}

QCoro::Task<MediaCache::Materiale> MediaCache::materiale()
{
    if (m_materiale)
        co_return Materiale(*m_materiale);
    if (m_caricoInCorso) {
        const std::shared_ptr<CaricoCondiviso> carico = m_caricoInCorso;
        co_await carico->attendi();
        if (carico->errore())
            std::rethrow_exception(carico->errore());
        if (m_materiale)
            co_return Materiale(*m_materiale);
    }
    const auto carico = std::make_shared<CaricoCondiviso>();
    m_caricoInCorso = carico;
    std::exception_ptr errore;
    try {
        m_materiale = co_await caricaMateriale();
    } catch (...) {
        errore = std::current_exception();
    }
    m_caricoInCorso.reset();
    carico->concludi(errore);
    if (errore)
        std::rethrow_exception(errore);
    co_return Materiale(*m_materiale);
}

QCoro::Task<MediaCache::Materiale> MediaCache::caricaMateriale()
{
    std::optional<QString> madre = co_await leggiChiave(kChiaveMadre);
    if (!madre) {
        const QString nuova = inBase64(velplat::randomBytes(32));
        co_await scriviChiave(kChiaveMadre, nuova);
        madre = nuova;
    }
    co_return materialeDi(decodifica(*madre));
}

QCoro::Task<QList<MediaCache::Materiale>> MediaCache::materialiEreditati()
{
    if (!m_ereditati) {
        const QStringList chiavi = co_await chiaviEreditate();
        QList<Materiale> materiali;
        for (const QString& chiave : chiavi)
            materiali.append(materialeDi(decodifica(chiave)));
        m_ereditati = materiali;
    }
    co_return QList<Materiale>(*m_ereditati);
}

QCoro::Task<> MediaCache::ensureReady()
{
    co_await materiale();
    co_await directory();
}

QCoro::Task<QString> MediaCache::directory()
{
    if (!m_cartella) {
        const QString supporto = co_await m_fileSystem->supportDirectory();
        const QString cartella = IoMediaFileSystem::join(supporto, QStringLiteral("media_cache"));
        co_await m_fileSystem->createDirectory(cartella);
        m_cartella = cartella;
    }
    co_return QString(*m_cartella);
}

QCoro::Task<std::optional<MediaCache::Trovata>> MediaCache::trova(QString blobRef)
{
    const QString cartella = co_await directory();
    const Materiale attuale = co_await materiale();
    const QString path = IoMediaFileSystem::join(cartella, nomeVoce(attuale, blobRef));
    if (co_await m_fileSystem->exists(path))
        co_return Trovata{cekVoce(attuale, blobRef), path};
    const QList<Materiale> ereditati = co_await materialiEreditati();
    for (const Materiale& m : ereditati) {
        const QString vecchio = IoMediaFileSystem::join(cartella, nomeVoce(m, blobRef));
        if (co_await m_fileSystem->exists(vecchio))
            co_return Trovata{cekVoce(m, blobRef), vecchio};
    }
    co_return std::nullopt;
}

QCoro::Task<bool> MediaCache::contains(QString blobRef)
{
    const std::optional<Trovata> trovata = co_await trova(blobRef);
    co_return trovata.has_value();
}

QCoro::Task<> MediaCache::put(QString blobRef, std::unique_ptr<MediaByteSource> plaintext, qint64 length)
{
    const QString cartella = co_await directory();
    const Materiale attuale = co_await materiale();
    const QString path = IoMediaFileSystem::join(cartella, nomeVoce(attuale, blobRef));
    const QString part = path + QStringLiteral(".part");
    co_await m_fileSystem->remove(part);
    m_partiInScrittura.insert(part);
    std::unique_ptr<IoMediaSink> sink = m_fileSystem->openWrite(part);
    std::exception_ptr errore;
    try {
        VelblobWriter writer = VelblobWriter::create(length, cekVoce(attuale, blobRef), false);
        sink->add(writer.headerBytes());
        std::unique_ptr<MediaByteSource> pezzi = fixedSizeChunks(std::move(plaintext));
        qint64 contati = 0;
        // Chunks seal on workers while the next ones are read; they land in order.
        std::deque<QCoro::Task<QByteArray>> inVolo;
        while (true) {
            std::optional<QByteArray> pezzo = co_await pezzi->next();
            if (!pezzo)
                break;
            inVolo.push_back(writer.chunk(std::move(*pezzo)));
            ++contati;
            while (qsizetype(inVolo.size()) >= kVelblobChunksInFlight) {
                QCoro::Task<QByteArray> primo = std::move(inVolo.front());
                inVolo.pop_front();
                sink->add(co_await primo);
                co_await sink->flush();
            }
        }
        while (!inVolo.empty()) {
            QCoro::Task<QByteArray> primo = std::move(inVolo.front());
            inVolo.pop_front();
            sink->add(co_await primo);
            co_await sink->flush();
        }
        if (contati != writer.chunkCount())
            throw VelblobException(QStringLiteral("PLAINTEXT_LEN_MISMATCH"),
                                   QStringLiteral("scritti %1 chunk su %2").arg(contati).arg(writer.chunkCount()));
        sink->add(writer.finish());
        co_await sink->close();
    } catch (...) {
        errore = std::current_exception();
    }
    if (errore) {
        try {
            co_await sink->close();
        } catch (...) {
        }
        m_partiInScrittura.remove(part);
        co_await m_fileSystem->remove(part);
        try {
            std::rethrow_exception(errore);
        } catch (const VelblobException& codec) {
            throw MediaClientException::daVelblob(codec);
        }
    }
    co_await m_fileSystem->remove(path);
    co_await m_fileSystem->rename(part, path);
    m_partiInScrittura.remove(part);
    co_await evict();
}

QCoro::Task<std::unique_ptr<MediaByteSource>> MediaCache::openPlaintext(QString blobRef)
{
    std::optional<Trovata> trovata = co_await trova(blobRef);
    if (!trovata)
        throw MediaClientException(MediaFailureKind::missing, QStringLiteral("MEDIA_CACHE_MISS"),
                                   QStringLiteral("nessuna copia locale per questo blob"));
    co_await m_fileSystem->touch(trovata->path);
    co_return velblobPlaintextStream(m_fileSystem->openRead(trovata->path), std::move(trovata->cek));
}

QCoro::Task<QByteArray> MediaCache::readBytes(QString blobRef)
{
    std::unique_ptr<MediaByteSource> flusso = co_await openPlaintext(blobRef);
    QByteArray tutto;
    while (true) {
        std::optional<QByteArray> pezzo = co_await flusso->next();
        if (!pezzo)
            break;
        tutto += *pezzo;
    }
    co_return tutto;
}

QCoro::Task<QString> MediaCache::materializeShared(QString blobRef, QString suffix)
{
    if (m_cartellaCopie.isEmpty())
        m_cartellaCopie = velplat::AppFolders().privateDir();
    velplat::AppFolders::ensurePrivateFolder(m_cartellaCopie);
    const Materiale attuale = co_await materiale();
    const QString path =
        IoMediaFileSystem::join(m_cartellaCopie, nomeVoce(attuale, blobRef) + QStringLiteral(".plain") + suffix);
    if (co_await m_fileSystem->exists(path))
        co_return path;
    const QString part = path + QStringLiteral(".part");
    co_await m_fileSystem->remove(part);
    m_partiInScrittura.insert(part);
    std::exception_ptr errore;
    try {
        std::unique_ptr<MediaByteSource> flusso = co_await openPlaintext(blobRef);
        co_await scriviFlusso(*m_fileSystem, *flusso, part);
    } catch (...) {
        errore = std::current_exception();
    }
    m_partiInScrittura.remove(part);
    if (errore) {
        co_await m_fileSystem->remove(part);
        std::rethrow_exception(errore);
    }
    co_await m_fileSystem->rename(part, path);
    co_return path;
}

QCoro::Task<> MediaCache::releaseShared(QString path)
{
    co_await m_fileSystem->remove(path);
}

QCoro::Task<QString> MediaCache::temporaryPathFor(QString blobRef)
{
    const QString temporanea = co_await m_fileSystem->temporaryDirectory();
    const Materiale attuale = co_await materiale();
    co_return IoMediaFileSystem::join(temporanea, nomeVoce(attuale, blobRef) + QStringLiteral(".dl"));
}

QCoro::Task<> MediaCache::remove(QString blobRef)
{
    const QString cartella = co_await directory();
    const Materiale attuale = co_await materiale();
    const QString path = IoMediaFileSystem::join(cartella, nomeVoce(attuale, blobRef));
    co_await m_fileSystem->remove(path);
    co_await m_fileSystem->remove(path + QStringLiteral(".part"));
    const QList<Materiale> ereditati = co_await materialiEreditati();
    for (const Materiale& m : ereditati)
        co_await m_fileSystem->remove(IoMediaFileSystem::join(cartella, nomeVoce(m, blobRef)));
}

QCoro::Task<> MediaCache::clear()
{
    const QString cartella = co_await directory();
    const QStringList files = co_await m_fileSystem->listFiles(cartella);
    for (const QString& file : files)
        co_await m_fileSystem->remove(file);
    m_alSicuro.reset();
}

QCoro::Task<QStringList> MediaCache::entryPaths()
{
    const QString cartella = co_await directory();
    const QStringList files = co_await m_fileSystem->listFiles(cartella);
    QStringList voci;
    for (const QString& file : files) {
        if (file.endsWith(QLatin1String(".vb")))
            voci.append(file);
    }
    co_return voci;
}

QCoro::Task<QStringList> MediaCache::evict()
{
    const QString cartella = co_await directory();
    const QStringList files = co_await m_fileSystem->listFiles(cartella);
    for (const QString& file : files) {
        if (file.endsWith(QLatin1String(".part")) && !m_partiInScrittura.contains(file))
            co_await m_fileSystem->remove(file);
    }
    const QSet<QString> sicuri = co_await nomiAlSicuro();
    const QStringList voci = co_await entryPaths();
    QList<StatoVoce> elenco = co_await velplat::runOnWorker(&statoVoci, voci);
    qint64 totale = 0;
    for (const StatoVoce& v : elenco)
        totale += v.lunghezza;
    QStringList tolte;
    if (totale <= m_limite)
        co_return tolte;
    std::stable_sort(elenco.begin(), elenco.end(),
                     [](const StatoVoce& a, const StatoVoce& b) { return a.modificata < b.modificata; });
    for (const StatoVoce& v : elenco) {
        if (totale <= m_limite)
            break;
        // Only what a backup holds may go: a copy no backup has may be the last one.
        if (!sicuri.contains(nomeFile(v.path)))
            continue;
        co_await m_fileSystem->remove(v.path);
        totale -= v.lunghezza;
        tolte.append(v.path);
    }
    co_return tolte;
}

QCoro::Task<QSet<QString>> MediaCache::nomiAlSicuro()
{
    if (m_alSicuro)
        co_return QSet<QString>(*m_alSicuro);
    const QString cartella = co_await directory();
    QSet<QString> nomi;
    std::optional<QByteArray> contenuto;
    try {
        contenuto = co_await velplat::runOnWorker(&velplat::readFileIfExists,
                                                  IoMediaFileSystem::join(cartella, kFileAlSicuro));
    } catch (const velplat::FileError&) {
        // Unreadable marks count as none.
    }
    if (contenuto) {
        const nlohmann::json valore = nlohmann::json::parse(contenuto->toStdString(), nullptr, false);
        if (valore.is_object() && valore.contains("nomi") && valore.at("nomi").is_array()) {
            for (const auto& nome : valore.at("nomi"))
                nomi.insert(nome.is_string() ? QString::fromStdString(nome.get<std::string>())
                                             : QString::fromStdString(nome.dump()));
        }
    }
    m_alSicuro = nomi;
    co_return nomi;
}

QCoro::Task<> MediaCache::segnaAlSicuro(QSet<QString> nomi, bool sostituisci)
{
    QSet<QString> insieme = sostituisci ? QSet<QString>() : co_await nomiAlSicuro();
    insieme.unite(nomi);
    QStringList ordinati(insieme.begin(), insieme.end());
    ordinati.sort();
    nlohmann::ordered_json elenco = nlohmann::ordered_json::array();
    for (const QString& nome : ordinati)
        elenco.push_back(nome.toStdString());
    nlohmann::ordered_json testo = nlohmann::ordered_json::object();
    testo["v"] = 1;
    testo["nomi"] = std::move(elenco);

    const QString cartella = co_await directory();
    const QString path = IoMediaFileSystem::join(cartella, kFileAlSicuro);
    const QString part = path + QStringLiteral(".part");
    co_await m_fileSystem->remove(part);
    m_partiInScrittura.insert(part);
    std::exception_ptr errore;
    try {
        std::unique_ptr<IoMediaSink> sink = m_fileSystem->openWrite(part);
        sink->add(QByteArray::fromStdString(testo.dump()));
        co_await sink->close();
    } catch (...) {
        errore = std::current_exception();
    }
    if (errore) {
        m_partiInScrittura.remove(part);
        co_await m_fileSystem->remove(part);
        std::rethrow_exception(errore);
    }
    co_await m_fileSystem->remove(path);
    co_await m_fileSystem->rename(part, path);
    m_partiInScrittura.remove(part);
    m_alSicuro = insieme;
}

QCoro::Task<QStringList> MediaCache::nomiDellaVoce(QString blobRef)
{
    const Materiale attuale = co_await materiale();
    QStringList nomi{nomeVoce(attuale, blobRef)};
    const QList<Materiale> ereditati = co_await materialiEreditati();
    for (const Materiale& m : ereditati)
        nomi.append(nomeVoce(m, blobRef));
    co_return nomi;
}

QCoro::Task<QString> MediaCache::chiaveMadreDaSalvare()
{
    co_await materiale();
    const std::optional<QString> madre = co_await leggiChiave(kChiaveMadre);
    if (!madre)
        throw chiaviAssenti(QStringLiteral("la chiave madre della cache è sparita fra due letture"));
    co_return *madre;
}

QCoro::Task<std::optional<QString>> MediaCache::chiaveMadreSeEsiste()
{
    std::optional<QString> madre = co_await leggiChiave(kChiaveMadre);
    co_return madre;
}

QCoro::Task<> MediaCache::installaChiaveMadre(QString chiave)
{
    co_await scriviChiave(kChiaveMadre, chiave);
    m_materiale.reset();
}

QCoro::Task<QStringList> MediaCache::chiaviEreditate()
{
    const std::optional<QString> testo = co_await leggiChiave(kChiaviEreditate);
    QStringList chiavi;
    if (!testo || testo->isEmpty())
        co_return chiavi;
    const nlohmann::json valore = nlohmann::json::parse(testo->toStdString());
    if (!valore.is_array())
        co_return chiavi;
    for (const auto& v : valore) {
        if (v.is_string())
            chiavi.append(QString::fromStdString(v.get<std::string>()));
    }
    co_return chiavi;
}

QCoro::Task<> MediaCache::aggiungiChiaviEreditate(QStringList chiavi)
{
    const std::optional<QString> attuale = co_await chiaveMadreSeEsiste();
    QStringList elenco = co_await chiaviEreditate();
    bool aggiunte = false;
    for (const QString& chiave : chiavi) {
        if (chiave.isEmpty() || (attuale && chiave == *attuale) || elenco.contains(chiave))
            continue;
        elenco.append(chiave);
        aggiunte = true;
    }
    if (!aggiunte)
        co_return;
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const QString& chiave : elenco)
        json.push_back(chiave.toStdString());
    co_await scriviChiave(kChiaviEreditate, QString::fromStdString(json.dump()));
    m_ereditati.reset();
}

} // namespace vl
