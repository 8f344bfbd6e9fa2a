#pragma once
// Hands opened envelope rows to the encrypted local store and remembers those the store has not
// taken yet, so that the delivery confirmation never passes a row that is only in memory.

#include "vl_studio/core/envelopes/memoria_buste.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace vl {

class RigheBusteNelDeposito;

// Where opened rows last across runs.
class DepositoRigheBuste {
public:
    virtual ~DepositoRigheBuste() = default;
    virtual QCoro::Task<> deposita(QList<RigaDaBusta> righe, QString studioId) = 0;
    virtual QCoro::Task<QList<RigaDaBusta>> idrata(QString studioId) = 0;
};

// The local store's envelope rows seen as a DepositoRigheBuste. `righe` must outlive it.
std::shared_ptr<DepositoRigheBuste> depositoRigheDa(std::shared_ptr<RigheBusteNelDeposito> righe);

class DurataBuste {
public:
    // Gives the store, or null when there is none; run at most once.
    using Apertura = std::function<QCoro::Task<std::shared_ptr<DepositoRigheBuste>>()>;

    explicit DurataBuste(Apertura apertura);

    // Loads the studio's stored rows into `memoria`; the number loaded, 0 on any failure.
    QCoro::Task<int> idrata(MemoriaBuste& memoria, QString studioId);
    // False when the store refused the rows; they then stay pending and are retried with the
    // next hand-over.
    QCoro::Task<bool> deposita(QList<RigaDaBusta> righe, QString studioId);
    // `n` lowered below every pending row and to the highest stored one.
    qint64 limita(qint64 n) const;

    qint64 seqMassimaDepositata() const { return m_seqMassimaDepositata; }
    qsizetype inAttesa() const { return m_inAttesa.size(); }

private:
    QCoro::Task<std::shared_ptr<DepositoRigheBuste>> porta();

    Apertura m_apertura;
    std::shared_ptr<DepositoRigheBuste> m_deposito;
    bool m_aperto = false;
    QList<RigaDaBusta> m_inAttesa;
    qint64 m_seqMassimaDepositata = -1;
};

} // namespace vl
