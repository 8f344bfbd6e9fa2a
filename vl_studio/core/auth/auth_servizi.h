#pragma once
// What the session notifier asks of other subsystems. Each is a seam the owning subsystem fills
// at start-up; an empty one is skipped (the step has nothing to do yet). The guided demo is the
// exception: without it, a session that ends goes to the sign-in screen instead of the demo.

#include "vl_studio/core/api/api_client.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace velplat {
class ProviderContainer;
}

namespace vl {

struct AuthServizi {
    using Contenitore = velplat::ProviderContainer;
    using Mittente = std::function<QCoro::Task<>(QString path, nlohmann::ordered_json body)>;

    // The guided demo (ModalitaProva).
    struct Prova {
        std::function<bool()> attiva;
        // Loads the canned answers of `lingua` into the client's demo interceptor with a fresh
        // in-memory studio, empties the demo's drawings and turns the demo on; returns whether
        // the demo's terms were accepted once.
        std::function<QCoro::Task<bool>(QString lingua)> accendi;
        // Turns the demo off and forgets that the tour was entered from one's own studio.
        std::function<void()> spegni;
        std::function<bool()> giroDalTuoStudio;
        std::function<void()> segnaGiroDalTuoStudio;

        bool presente() const { return attiva && accendi && spegni; }
    } prova;

    // The realtime socket.
    std::function<void()> wsConnect;
    std::function<void()> wsDisconnect;
    // Push registration.
    std::function<QCoro::Task<>()> pushAfterLogin;
    std::function<QCoro::Task<>()> pushBeforeLogout;
    // Local notifications and their remembered preview lines.
    std::function<QCoro::Task<>()> togliNotifiche;
    std::function<void()> dimenticaRigheNotifiche;
    // The private folder of opened files.
    std::function<QCoro::Task<>()> dimenticaPdfAperti;
    // The design editor's storage tenancy.
    std::function<QCoro::Task<>()> resetTenancyEditor;
    // Shared data providers of the dashboard, the branches and the affiliations.
    std::function<void(Contenitore&)> invalidateDashDataProviders;
    std::function<void(Contenitore&)> invalidateSediProviders;
    std::function<void(Contenitore&)> invalidateAffiliationProviders;
    std::function<void(Contenitore&)> warmAffiliationProvidersIfNeeded;
    // Sealed envelopes: start the intake (after invalidating it and the host envelopes),
    // forget it (sign-out), and forget the local store's envelopes and saved lists.
    std::function<QCoro::Task<>(Contenitore&)> avviaIngestioneBuste;
    std::function<void(Contenitore&)> invalidateBuste;
    std::function<QCoro::Task<>(Contenitore&)> dimenticaDeposito;
    // How long sign-out waits for that forgetting: the store's key may sit behind a keychain
    // that never answers. Past it the sign-out goes on and the forgetting runs to its end alone.
    std::chrono::milliseconds limiteDeposito{5000};
    // Remote telemetry: the sender posts through the signed-in client.
    std::function<void(Mittente)> armaTelemetria;
    std::function<void()> disarmaTelemetria;
    // Hooks of the client owned by others (version, failure reports, outbound valve); the
    // session's own hooks are added on top.
    ApiClientHooks agganciApi;

    // The seams filled by what exists today (the private folder of opened files).
    static AuthServizi predefiniti();
};

} // namespace vl
