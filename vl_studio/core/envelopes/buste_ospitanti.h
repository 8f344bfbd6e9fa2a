#pragma once
// The envelopes that host studios relay to the signed-in studio through an affiliation: one
// relay queue per host studio, addressed to this device. Pulls and opens them, has their media
// fetched, confirms delivery per host studio and signals the conversations that changed.
// Nothing is stored durably: rows and cursors live in memory for the life of the instance.
//
//   auto ospitanti = std::make_shared<vl::BusteOspitanti>(alSicuro, iscrivi, ripesca, sessione, studio, segnale);
//   velplat::start(ospitanti->aggiorna(vl::BusteOspitanti::ospitantiDaElenco(risposta["conversations"])));
//   ...
//   ospitanti->chiudi();   // at sign-out
//
// The realtime events arrive through `iscrivi` (as for IngestioneBuste), so that this library
// does not depend on the realtime service. UI thread only.

#include "vl_studio/core/envelopes/conferma_buste.h"
#include "vl_studio/core/envelopes/ingestione_buste.h"
#include "vl_studio/core/envelopes/memoria_buste.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace vl {

class CaricoCondiviso;
class SessioneBuste;

class BusteOspitanti final : public QObject {
public:
    using Iscrizione = IngestioneBuste::Iscrizione;
    using Ripesca = IngestioneBuste::Ripesca;
    using Segnale = IngestioneBuste::Segnale;

    // Subscribes to the realtime events at once. `ripesca` and `segnale` may be empty.
    BusteOspitanti(ConfermaBuste::BlobAlSicuro alSicuro, Iscrizione iscrivi, Ripesca ripesca,
                   std::shared_ptr<SessioneBuste> sessione, QString studioId, Segnale segnale);
    ~BusteOspitanti() override;
    BusteOspitanti(const BusteOspitanti&) = delete;
    BusteOspitanti& operator=(const BusteOspitanti&) = delete;

    // Follows exactly these host studios (not the signed-in one): drops the others with their
    // rows and cursors, and runs a pass for each new one, one after the other.
    QCoro::Task<> aggiorna(QSet<QString> ospitanti);
    // A pass for one host studio; while one runs, its outcome is shared. The conversation
    // references whose rows changed.
    QCoro::Task<QSet<QString>> giro(QString ospitante);
    MemoriaBuste& memoriaDi(const QString& ospitante);
    // -1 when none is known.
    qint64 cursoreDi(const QString& ospitante) const;
    QSet<QString> seguiti() const { return m_ospitanti; }
    // Stops the events and forgets everything; passes in progress are not cancelled.
    void chiudi();

    // The trimmed "host_studio_id" of every item whose "relay_conv_ref" and "host_studio_id"
    // are both non-empty after trimming.
    static QSet<QString> ospitantiDaElenco(const nlohmann::ordered_json& elenco);

private:
    struct GiroInCorso;

    std::shared_ptr<MemoriaBuste> memoriaCondivisa(const QString& ospitante);
    QCoro::Task<> eseguiGiro(QString ospitante, std::shared_ptr<GiroInCorso> giro);
    void suEvento(const QString& tipo, const nlohmann::ordered_json& dati);

    std::shared_ptr<SessioneBuste> m_sessione;
    QString m_studioId;
    ConfermaBuste m_conferma;
    Ripesca m_ripesca;
    Segnale m_segnale;
    std::function<void()> m_disiscrivi;
    QSet<QString> m_ospitanti;
    QHash<QString, std::shared_ptr<MemoriaBuste>> m_memorie;
    QHash<QString, qint64> m_cursori;
    QHash<QString, std::shared_ptr<GiroInCorso>> m_giri;
};

} // namespace vl
