#pragma once
// The encrypted media cache: the plaintext of every media item this device sent or downloaded,
// re-sealed as a VELBLOB1 entry under keys of this device, in the "media_cache" folder. Entry
// names and keys are keyed MACs of the relay's blob reference, so the folder shows neither
// which blobs it holds nor their content. Entries sealed under the master keys of earlier
// installations (after a restore) are still found through the inherited keys.
//
// Eviction never deletes an entry that is not recorded as safe in a backup: a local copy no
// backup holds may be the last one.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/io_media_file_system.h"
#include "vl_studio/core/media/media_byte_source.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velplat {
class SecureStore;
}

namespace vl {

class CaricoCondiviso;

inline constexpr qint64 kLimiteMediaCache = 1073741824;

// The two secure-store keys of the cache; failures are SecureKeyUnavailableException
// ("read_failed: ..." / "write_failed: ...").
class SecureMediaKeyStore {
public:
    // `scrigno` must outlive this accessor.
    explicit SecureMediaKeyStore(velplat::SecureStore& scrigno);
    // Nothing when absent or empty.
    QCoro::Task<std::optional<QString>> readKey(QString key);
    QCoro::Task<> writeKey(QString key, QString value);

private:
    velplat::SecureStore& m_scrigno;
};

class MediaCache {
public:
    // `cartellaCopie` receives decrypted copies for sharing: a private (0700) folder, by
    // default the application's. `limite` is the size budget of the entries.
    MediaCache(std::shared_ptr<IoMediaFileSystem> fileSystem, SecureMediaKeyStore keyStore,
               QString cartellaCopie = QString(), qint64 limite = kLimiteMediaCache);
    ~MediaCache();
    MediaCache(const MediaCache&) = delete;
    MediaCache& operator=(const MediaCache&) = delete;

    QCoro::Task<> ensureReady();
    QCoro::Task<QString> directory();
    QCoro::Task<bool> contains(QString blobRef);
    // Writes the entry of `blobRef` from `plaintext` (exactly `length` bytes), replacing an
    // earlier one, then evicts. A stream of another length fails (kind integrity) and leaves
    // any older entry in place.
    QCoro::Task<> put(QString blobRef, std::unique_ptr<MediaByteSource> plaintext, qint64 length);
    // The entry's plaintext as a stream; marks the entry as just used. MEDIA_CACHE_MISS when
    // there is none.
    QCoro::Task<std::unique_ptr<MediaByteSource>> openPlaintext(QString blobRef);
    QCoro::Task<QByteArray> readBytes(QString blobRef);
    // A plain copy (mode 0600) in the private folder, written once; give it back with
    // releaseShared when done.
    QCoro::Task<QString> materializeShared(QString blobRef, QString suffix);
    // Deletes a copy made by materializeShared.
    QCoro::Task<> releaseShared(QString path);
    QCoro::Task<QString> temporaryPathFor(QString blobRef);
    QCoro::Task<> remove(QString blobRef);
    QCoro::Task<> clear();
    // Deletes stale ".part" files and, above the limit, safe entries oldest first; returns
    // the deleted entry paths.
    QCoro::Task<QStringList> evict();
    QCoro::Task<QSet<QString>> nomiAlSicuro();
    QCoro::Task<> segnaAlSicuro(QSet<QString> nomi, bool sostituisci = false);
    // The entry names of `blobRef` under the current and every inherited key.
    QCoro::Task<QStringList> nomiDellaVoce(QString blobRef);
    // The master key text (base64) for a backup, made if missing.
    QCoro::Task<QString> chiaveMadreDaSalvare();
    QCoro::Task<std::optional<QString>> chiaveMadreSeEsiste();
    QCoro::Task<> installaChiaveMadre(QString chiave);
    QCoro::Task<QStringList> chiaviEreditate();
    QCoro::Task<> aggiungiChiaviEreditate(QStringList chiavi);
    QCoro::Task<QStringList> entryPaths();

    struct Materiale {
        velplat::SecretBytes chiaveNomi;
        velplat::SecretBytes chiaveVoce;
    };

private:
    struct Trovata {
        velplat::SecretBytes cek;
        QString path;
    };

    QCoro::Task<Materiale> materiale();
    QCoro::Task<Materiale> caricaMateriale();
    QCoro::Task<QList<Materiale>> materialiEreditati();
    QCoro::Task<std::optional<Trovata>> trova(QString blobRef);
    QCoro::Task<std::optional<QString>> leggiChiave(const QString& key);
    QCoro::Task<> scriviChiave(const QString& key, const QString& value);

    std::shared_ptr<IoMediaFileSystem> m_fileSystem;
    SecureMediaKeyStore m_keyStore;
    QString m_cartellaCopie;
    qint64 m_limite;
    QSet<QString> m_partiInScrittura;
    std::optional<QSet<QString>> m_alSicuro;
    std::optional<Materiale> m_materiale;
    std::shared_ptr<CaricoCondiviso> m_caricoInCorso;
    std::optional<QList<Materiale>> m_ereditati;
    std::optional<QString> m_cartella;
};

} // namespace vl
