#pragma once
// Writes one snapshot as a VLSBAK1 container, streaming: every entry is read once and cut into
// 1 MiB chunks. A few chunks seal at once on workers while the next ones are read; they are
// appended to the output in index order, each as soon as it and those before it are sealed, so
// memory holds the chunks in flight (buffers reused for the whole write) plus the index
// records. The head (header, signature, sealed index) comes back at the end and goes in front
// of the appended chunks.
//
// Nonces derive from the snapshot key, which derives from the series number: the same series
// under the same backup key must never seal different bytes. The writer therefore takes no
// series from its caller; it asks the reservation seam for one, which must have stored that
// number as used before answering, and derives the snapshot key from it itself.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/vault/vlsbak_firmatario_ed25519.h"
#include "vl_studio/core/vault/vlsbak_pezzi_in_volo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace vl {

// One entry of a snapshot: a named byte stream of a declared length.
class VlsbakVoce {
public:
    virtual ~VlsbakVoce() = default;
    virtual QString percorso() const = 0;
    // The number of bytes the entry says it will produce.
    virtual qint64 lunghezza() const = 0;
    // Free metadata copied into the index; an empty object when none.
    virtual nlohmann::ordered_json meta() const = 0;
    // A new stream over the entry's bytes; the writer calls it once and reads to the end.
    virtual std::unique_ptr<MediaByteSource> apri() = 0;
};

class VlsbakVoceInMemoria final : public VlsbakVoce {
public:
    VlsbakVoceInMemoria(QString percorso, QByteArray byte,
                        nlohmann::ordered_json meta = nlohmann::ordered_json::object());
    // The UTF-8 bytes of the compact JSON text of `mappa`.
    static std::shared_ptr<VlsbakVoceInMemoria> json(QString percorso, const nlohmann::ordered_json& mappa,
                                                     nlohmann::ordered_json meta = nlohmann::ordered_json::object());

    QString percorso() const override { return m_percorso; }
    qint64 lunghezza() const override { return m_byte.size(); }
    nlohmann::ordered_json meta() const override { return m_meta; }
    std::unique_ptr<MediaByteSource> apri() override;

private:
    QString m_percorso;
    QByteArray m_byte;
    nlohmann::ordered_json m_meta;
};

class VlsbakVoceAFlusso final : public VlsbakVoce {
public:
    using Apritore = std::function<std::unique_ptr<MediaByteSource>()>;
    VlsbakVoceAFlusso(QString percorso, qint64 lunghezza, nlohmann::ordered_json meta, Apritore apritore);

    QString percorso() const override { return m_percorso; }
    qint64 lunghezza() const override { return m_lunghezza; }
    nlohmann::ordered_json meta() const override { return m_meta; }
    std::unique_ptr<MediaByteSource> apri() override { return m_apritore(); }

private:
    QString m_percorso;
    qint64 m_lunghezza;
    nlohmann::ordered_json m_meta;
    Apritore m_apritore;
};

// Where the sealed chunks go, in order (the run's temporary snapshot file).
class VlsbakUscita {
public:
    virtual ~VlsbakUscita() = default;
    virtual void aggiungi(QByteArrayView byte) = 0;
};

// Reserves the next series number of this device and stores it as used before answering; it
// never answers the same number twice, also when the write that asked for it fails.
using VlsbakRiservaSerie = std::function<QCoro::Task<qint64>()>;

struct VlsbakDatiScrittura {
    velplat::SecretBytes chiaveBackup;
    VlsbakRiservaSerie riservaSerie;
    qint64 serieBase = 0;
    QByteArray deviceId;
    QByteArray studioId;
    QByteArray salt;
    std::shared_ptr<const VlsbakFirmatarioEd25519> firmatario;
    qint64 creatoMs = 0;
    std::vector<std::shared_ptr<VlsbakVoce>> voci;
    QStringList eliminate;
    // Chunks sealing at once; 1 seals them one after another. The bytes written are the same.
    int pezziInVolo = kVlsbakPezziInVolo;
};

// The result of a write: the head to place in front of the chunks, and the series it used.
struct VlsbakTesta {
    QByteArray byte;
    qint64 serie = 0;
};

class VlsbakScrittore {
public:
    explicit VlsbakScrittore(VlsbakDatiScrittura dati);

    // One call per writer. The writer must stay alive until the task completes. Fails with
    // "VUOTO", "CAMPO" (before a series is reserved) or "LUNGHEZZA_VOCE"; stream and output
    // failures pass through. A failure leaves the chunks appended so far in the output.
    QCoro::Task<VlsbakTesta> scrivi(VlsbakUscita& uscita);

private:
    VlsbakDatiScrittura m_dati;
    bool m_usato = false;
};

} // namespace vl
