#pragma once
// Studio-to-studio affiliation requests that wait for this studio: the selection, and the banner
// of request tiles where each can be accepted or declined.
//
//   const vl::RichiesteFraStudi r = container.read(vl::richiesteFraStudiProvider);
//   auto* banner = new vl::AffiliationRequestsBanner(container, /*titled=*/false);

#include "platform/state/future_provider.h"
#include "platform/state/provider.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class VelTastoPillola;
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

class OverviewRepository;

struct RichiesteFraStudi {
    // Pending requests the other studio started (anything but "initiated_by" "guest").
    QList<nlohmann::ordered_json> inArrivo;
    // Pending requests this studio started as guest.
    QList<nlohmann::ordered_json> inUscita;

    int totale() const { return static_cast<int>(inArrivo.size() + inUscita.size()); }
    bool vuote() const { return inArrivo.isEmpty() && inUscita.isEmpty(); }
    bool operator==(const RichiesteFraStudi&) const = default;
};

// The selection from the two affiliation answers (an incoming object with "pending", the
// outgoing list).
RichiesteFraStudi richiesteFraStudi(const nlohmann::ordered_json& incoming, const nlohmann::ordered_json& outgoing);

// Empty for no session or an artist; a list still loading or failed counts as empty.
extern const velplat::Provider<RichiesteFraStudi> richiesteFraStudiProvider;
// What else to read again once a request was answered (the merged conversations, the affiliation
// bookings, the artists); start-up hands it the holders that own them.
extern const velplat::Provider<std::function<void(velplat::ProviderContainer&)>> rileggiDopoAffiliazioneProvider;

// One request: the other party, its branch and message, decline and accept. The answer goes
// through `repository`, the banner's.
class PendingAffiliationTile : public QWidget {
public:
    PendingAffiliationTile(velplat::ProviderContainer& container, std::shared_ptr<OverviewRepository> repository,
                           nlohmann::ordered_json request, bool outgoing, QWidget* parent = nullptr);

    // The other party's name as shown in the headline.
    QString nomeAltro() const;
    bool isBusy() const { return m_busy; }

private:
    QCoro::Task<> rispondi(QString azione);
    void setBusy(bool busy);

    velplat::ProviderContainer& m_container;
    std::shared_ptr<OverviewRepository> m_repository;
    nlohmann::ordered_json m_request;
    bool m_outgoing;
    bool m_busy = false;
    VelTastoPillola* m_rifiuta;
    VelTastoPillola* m_accetta;
};

// The tiles of every request (incoming first); nothing and no room when there are none. An
// answer still running when the banner goes is cancelled; tiles rebuilt meanwhile keep theirs.
class AffiliationRequestsBanner : public QWidget {
public:
    AffiliationRequestsBanner(velplat::ProviderContainer& container, bool titled, QWidget* parent = nullptr);

    QList<PendingAffiliationTile*> tiles() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void mostra(const RichiesteFraStudi& richieste);

    velplat::ProviderContainer& m_container;
    std::shared_ptr<OverviewRepository> m_repository;
    bool m_titled;
    RichiesteFraStudi m_mostrate;
    QWidget* m_tiles;
    QList<QPointer<PendingAffiliationTile>> m_tileList;
    VelThemeLink* m_tema;
};

} // namespace vl::overview
