#pragma once
// Forgetting a client on this device after the server side was deleted: the conversation's
// opened envelope rows, the media they pointed to (recorded first in the register of deleted
// media, so later backups leave them out) and the client's record row. Best effort throughout.

#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

class DepositoLocale;
class MediaCache;

struct EsitoOblioLocale {};

inline const QString kRegistroCancellati = QStringLiteral("backup_cancellati_v1");

// The register of deleted media: a sorted JSON list of media cache entry names kept in the
// backup vault under "backup_cancellati_v1". Reads and writes go through the vault accessor
// given (its failures reach the caller).
class RegistroCancellati {
public:
    using Leggi = std::function<QCoro::Task<std::optional<QString>>(QString chiave)>;
    using Scrivi = std::function<QCoro::Task<>(QString chiave, QString testo)>;

    RegistroCancellati(Leggi leggi, Scrivi scrivi);

    // Absent, empty or unreadable gives the empty set.
    QCoro::Task<QSet<QString>> leggi();
    // Adds the non-empty names; nothing is read or written when none is left.
    QCoro::Task<> aggiungi(QSet<QString> nomi);

private:
    Leggi m_leggi;
    Scrivi m_scrivi;
};

// Never fails. `cache` and `deposito` may be null (absent this run).
QCoro::Task<EsitoOblioLocale> dimenticaClienteSulTelefono(MediaCache* cache, std::optional<QString> convRef,
                                                          DepositoLocale* deposito, std::optional<QString> clientRef,
                                                          QString studioId, RegistroCancellati& registro);

} // namespace vl
