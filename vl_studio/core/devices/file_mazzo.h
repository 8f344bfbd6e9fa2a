#pragma once
// The key deck "vlsmazzo/1": every epoch secret the principal device can open plus a random
// proof, sealed under a key made of two halves (the cloud half kept in the file, the server
// half handed out by the back end), so that neither the cloud place nor the back end alone can
// open it. The file lies in the studio's cloud places; a joining device opens it.
//
//   const vl::FileMazzo file = co_await vl::chiudiMazzo(casuale, contenuto, {}, meta, ora, studio, v);
//   const std::optional<vl::FileMazzo> letto = vl::FileMazzo::daByte(byte);    // never throws
//   const vl::ContenutoMazzo aperto = co_await vl::apriMazzo(*letto, meta);    // MazzoIlleggibile
//
// FileMazzo::daByte is the entry point for outside bytes: it bounds the size before parsing and
// answers nothing for anything malformed. Text forms never show a secret.

#include "vl_studio/core/devices/portachiavi_epoche.h"
#include "vl_studio/core/devices/risposta_relay.h"

#include "platform/crypto/secret_bytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace vl {

inline const QString kFormatoMazzo = QStringLiteral("vlsmazzo/1");
// A deck holds a few hundred keys at most; anything far larger is not a deck.
inline constexpr qsizetype kMassimoByteMazzo = 4 * 1024 * 1024;

// `count` fresh bytes from a secure source; tests may give a fixed one.
using FonteCasuale = std::function<QByteArray(qsizetype count)>;
// The system's secure random source.
FonteCasuale fonteCasualeSicura();

// The status and JSON object of a deck endpoint's reply.
using RispostaMazzo = RispostaRelay;

class MazzoIlleggibile : public std::runtime_error {
public:
    explicit MazzoIlleggibile(const QString& codice);
    const QString& codice() const { return m_codice; }
    // "MazzoIlleggibile(<code>)".
    QString toString() const;

private:
    QString m_codice;
};

struct VoceMazzo {
    AmbitoChiave ambito = AmbitoChiave::studio;
    QString scopeRef;
    qint64 epoca = 0;
    velplat::SecretBytes segreto;

    // "<scope>|<reference>|<epoch>": two entries with the same box are the same key.
    QString casella() const;
    // "VoceMazzo(<box>)".
    QString toString() const;
};

struct ContenutoMazzo {
    velplat::SecretBytes prova;
    QList<VoceMazzo> voci;

    QByteArray inByte() const;
    // MazzoIlleggibile "contenuto_rotto" or "prova_rotta"; malformed entries are skipped.
    static ContenutoMazzo daByte(QByteArrayView byte);
    // Every secret of the ring, cells in sorted order, epochs ascending.
    static QList<VoceMazzo> vociDi(const PortachiaviEpoche& anello);
    // The first entry of a box wins. SigilloNonValido "epoca_non_valida" for an epoch the ring
    // does not take.
    PortachiaviEpoche inPortachiavi() const;
};

struct FileMazzo {
    QString studioId;
    qint64 versione = 1;
    QByteArray metaCloud;
    QByteArray nonce;
    // Ciphertext followed by the 16-byte tag.
    QByteArray cifrato;
    qint64 scrittoMs = 0;

    QByteArray inByte() const;
    static std::optional<FileMazzo> daByte(QByteArrayView byte);
};

struct MetaServer {
    qint64 versione = 1;
    velplat::SecretBytes meta;
    bool provaPronta = false;
    QString stato;

    static std::optional<MetaServer> daRisposta(const RispostaMazzo& risposta);
    // "MetaServer(v<version>)".
    QString toString() const;
};

// "mazzo-chiavi-<studio id trimmed, lower-cased, [^a-z0-9_-] as _>.vlskeys".
QString nomeFileMazzo(const QString& studioId);

// `metaCloud` none: a fresh half from `casuale`.
QCoro::Task<FileMazzo> chiudiMazzo(FonteCasuale casuale, ContenutoMazzo contenuto, std::optional<QByteArray> metaCloud,
                                   velplat::SecretBytes metaServer, qint64 scrittoMs, QString studioId,
                                   qint64 versione);
// MazzoIlleggibile for wrong halves, a tampered file or broken content.
QCoro::Task<ContenutoMazzo> apriMazzo(FileMazzo file, velplat::SecretBytes metaServer);
// Lower-case hexadecimal SHA-256 of the proof: what the back end keeps instead of the proof.
QCoro::Task<QString> improntaProva(velplat::SecretBytes prova);

} // namespace vl
