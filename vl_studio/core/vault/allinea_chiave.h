#pragma once
// Brings the vault's recovery code into one state across its places: the device secure store,
// the back end's custody and the key files in the studio's cloud folders. The back end's
// record wins, else the newest key file, else the device's own code; every other code known
// anywhere is kept among the previous codes, so older snapshots stay readable. Each write of a
// key file is read back before the place is marked as verified.

#include "platform/securestore/secure_store.h"
#include "vl_studio/core/vault/custodia_codice.h"
#include "vl_studio/core/vault/deposito_stato_backup.h"
#include "vl_studio/core/vault/file_chiave_backup.h"
#include "vl_studio/core/vault/http_custodia_server.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

inline constexpr char kPrefissoChiaveVerificata[] = "vel_chiave_cloud_verificata_";

struct DecisioneChiave {
    // The back end answered reliably, or at least one key file was read.
    bool procedi = false;
    std::optional<QString> codice;
    std::optional<QString> vaultStudioId;
    // Every other known code, without the chosen one.
    QStringList precedenti;
    // The back end answered, succeeded and holds no custody.
    bool deposita = false;
};

// Pure. `letture` in the places' order.
DecisioneChiave decidiChiave(const QList<LetturaChiave>& letture, const QStringList& precedentiSalvati,
                             const std::optional<QString>& codiceAttuale, const RispostaCustodia& risposta);

// The secure-store key of a place's verified mark.
QString chiaveVerificataSu(const QString& posto);
// When the place's key file was last found or written right; nothing when unknown.
QCoro::Task<std::optional<QDateTime>> chiaveVerificataIl(velplat::SecureStore& archivio, QString posto);

struct DipendenzeAllineaChiave {
    // Whether the cloud destination with this id is switched on.
    std::function<QCoro::Task<bool>(QString id)> accesa;
    // The device's current vault studio id (32 lower-case hex characters).
    std::function<QCoro::Task<QString>()> idStudio;
    // Stores a vault studio id for later snapshots.
    std::function<QCoro::Task<>(QString id)> scriviIdStudio;
    // Milliseconds since the Unix epoch; empty means the system clock.
    std::function<qint64()> adessoMs;
};

class AllineaChiave {
public:
    // `archivio`, `codici` and `custodia` must outlive every alignment started.
    AllineaChiave(velplat::SecureStore& archivio, DepositoStatoBackup& codici, CustodiaCodice& custodia,
                  HttpCustodiaServer server, QList<std::shared_ptr<PortaChiaveCloud>> posti,
                  DipendenzeAllineaChiave dipendenze);

    // True when aligned or when there was nothing to align; false when neither the back end
    // nor any key file could be relied on, or a needed deposit got no answer. Secure-store and
    // studio id failures pass through; a place's failure only clears its mark.
    QCoro::Task<bool> allinea();

private:
    qint64 adesso() const;
    QCoro::Task<> scriviEVerifica(std::shared_ptr<PortaChiaveCloud> posto, LetturaChiave prima, FileChiaveBackup nuovo);

    velplat::SecureStore& m_archivio;
    DepositoStatoBackup& m_codici;
    CustodiaCodice& m_custodia;
    HttpCustodiaServer m_server;
    QList<std::shared_ptr<PortaChiaveCloud>> m_posti;
    DipendenzeAllineaChiave m_dip;
};

} // namespace vl
