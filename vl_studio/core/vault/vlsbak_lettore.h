#pragma once
// Opens a VLSBAK1 container from a byte source: proves the header was signed by the key it
// carries and that the index was sealed under the caller's backup key, checks the index
// against the Merkle root, then hands out entries, checking every chunk it reads. Only the
// header, the signature and the index are read at opening; chunks are read on demand.
//
// Every size the header or index declares is bounded before it drives an allocation: the
// index by kVlsbakIndiceMassimo and by the source's length, each chunk by one chunk size.

#include "platform/crypto/secret_bytes.h"
#include "vl_studio/core/media/media_byte_source.h"
#include "vl_studio/core/vault/vlsbak_fonte.h"
#include "vl_studio/core/vault/vlsbak_intestazione.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace vl {

struct VlsbakVoceLetta {
    QByteArray byte;
    nlohmann::ordered_json meta;
};

// An opened container. Copies share the same state; it stays usable after a failed read.
class VlsbakApertura {
public:
    const VlsbakIntestazione& intestazione() const;
    const QStringList& eliminate() const;
    const std::shared_ptr<VlsbakFonte>& fonte() const;
    const velplat::SecretBytes& chiaveSnapshot() const;
    // The index's "pezzi" and "voci" records as they were sealed.
    const nlohmann::ordered_json& pezzi() const;
    const nlohmann::ordered_json& voci() const;

    // The "path" of every entry record, in index order.
    QStringList percorsi() const;
    // The whole entry joined in memory, and its metadata; "VOCE_ASSENTE" when it has no chunk
    // or no entry record.
    QCoro::Task<VlsbakVoceLetta> leggiVoce(QString percorso) const;
    // The entry's plaintext one checked chunk at a time, for entries too large to join.
    // "VOCE_ASSENTE" at once when the entry has no chunk.
    std::unique_ptr<MediaByteSource> flussoVoce(const QString& percorso) const;
    // A new copy of the entry's metadata (an empty object when it has none).
    nlohmann::ordered_json metaDi(const QString& percorso) const;
    // Reads every chunk in order, a few opening at once on workers; the plaintext total, or
    // "CONTEGGIO" when it differs from the header's.
    QCoro::Task<qint64> verificaIntegrale() const;

    struct Dati;

private:
    friend QCoro::Task<VlsbakApertura> vlsbakApri(velplat::SecretBytes chiaveBackup,
                                                  std::shared_ptr<VlsbakFonte> fonte);
    explicit VlsbakApertura(std::shared_ptr<const Dati> dati);

    std::shared_ptr<const Dati> m_d;
};

// The header alone, neither signature nor key checked (listing snapshots, reading the salt).
QCoro::Task<VlsbakIntestazione> vlsbakLeggiIntestazione(std::shared_ptr<VlsbakFonte> fonte);
QCoro::Task<VlsbakApertura> vlsbakApri(velplat::SecretBytes chiaveBackup, std::shared_ptr<VlsbakFonte> fonte);

// A fresh source for a stored snapshot's file name (a destination's fetch).
using VlsbakPrendi = std::function<QCoro::Task<std::shared_ptr<VlsbakFonte>>(QString nome)>;
// Tries each key in order with a fresh source; the first success wins. When all fail, the
// first key's failure is raised; with no key, std::logic_error "nessuna chiave per <nome>".
QCoro::Task<VlsbakApertura> vlsbakApriConLeChiavi(QList<velplat::SecretBytes> chiavi, VlsbakPrendi prendi,
                                                  QString nome);

} // namespace vl
