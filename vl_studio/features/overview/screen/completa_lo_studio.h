#pragma once
// What a new studio still has to fill in (name, WhatsApp, address, prices), the per-account
// flag that hides the reminder card, and the card itself.
//
//   auto* card = new vl::CompletaLoStudio(container);   // nothing while hidden or all done
//   container.readNotifier(vl::completaStudioNascostaProvider).imposta(false);   // show it again

#include "platform/state/future_provider.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace velplat {
class ProviderContainer;
}

namespace vl {
class VelTesto;
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

struct VoceCompleta {
    QString chiaveTesto;
    bool completata = false;
    QString percorso;

    bool operator==(const VoceCompleta&) const = default;
};

// The four items, always in the same order, from the studio object and the WhatsApp link.
QList<VoceCompleta> vociCompletaStudio(const nlohmann::ordered_json& studio, bool whatsappCollegato);

// The two reads the list needs from other parts of the application. The defaults read "/studio"
// and the WhatsApp channel through the overview's repository; start-up may hand the shared
// holders' reads instead.
struct CompletaStudioLetture {
    std::function<QCoro::Task<nlohmann::ordered_json>(velplat::Ref&)> studio;
    std::function<QCoro::Task<bool>(velplat::Ref&)> whatsappCollegato;
};
extern const velplat::Provider<std::shared_ptr<const CompletaStudioLetture>> completaStudioLettureProvider;

// Empty for no session or an artist; an error when the studio cannot be read.
extern const velplat::FutureProvider<QList<VoceCompleta>> completaStudioProvider;

class CompletaStudioNascosta : public velplat::Notifier<bool> {
public:
    // The stored flag of the account; false when absent or unreadable.
    bool build(velplat::Ref& ref) override;
    // Publishes the flag, then stores it; a failed write keeps the value in memory.
    void imposta(bool nascosta);
};
extern const velplat::NotifierProvider<CompletaStudioNascosta> completaStudioNascostaProvider;

// The card is hidden while something is still missing: the overview offers to show it again.
extern const velplat::Provider<bool> completaStudioDaRiaprireProvider;

// The card "completa_lo_studio": title, done count, a progress bar, one row per item (a missing
// one opens its place), and a close button that hides it for this account.
class CompletaLoStudio : public QWidget {
public:
    explicit CompletaLoStudio(velplat::ProviderContainer& container, QWidget* parent = nullptr);

    const QList<VoceCompleta>& voci() const { return m_voci; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aggiorna();

    velplat::ProviderContainer& m_container;
    QList<VoceCompleta> m_voci;
    QWidget* m_righe;
    VelTesto* m_conto;
    QWidget* m_barra;
    VelThemeLink* m_tema;
};

} // namespace vl::overview
