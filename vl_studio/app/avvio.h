#pragma once
// The ordered start-up of the application library: the services the first frame needs come
// up one after the other; the ones nothing later depends on are started and not awaited.
// Whatever may wait for the user or the network is left to the application root.

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>

namespace vl {

// One entry per step, in the order they run. An empty entry is a step this build does not
// have; it is skipped.
struct PassiAvvio {
    // Capture of errors the framework raises outside our code; once per process.
    std::function<void()> installaCattura;
    // The font's licence text, offered in the list of licences.
    std::function<void()> registraLicenzaCarattere;
    // Started: the app version and platform for telemetry.
    std::function<QCoro::Task<>()> ricordaAmbienteDiagnostico;
    // Started: the diagnostics ring from the preferences.
    std::function<QCoro::Task<>()> caricaDiagnostica;
    // Date and time formatting data of the six languages.
    std::function<QCoro::Task<>()> datiDelleDate;
    // The application version (never fails; it bounds its own wait).
    std::function<QCoro::Task<>()> versione;
    // The start-up language, then its texts (with the English and Italian fallbacks).
    std::function<QCoro::Task<QString>()> linguaDiAvvio;
    std::function<QCoro::Task<>(QString)> caricaTesti;
    // Local notifications (catch their own failures).
    std::function<QCoro::Task<>()> notifiche;
    // The single canvas engine, started the first time a canvas needs it.
    std::function<void()> motoreCanvasRichiesto;
    // The studio's biometric lock state (bounds its own wait for the system).
    std::function<QCoro::Task<>()> improntaStudio;
    // Started: the return from the analytics connection flow.
    std::function<void()> ritornoAnalytics;
    // The interface: the application root inside the one provider scope.
    std::function<void()> avviaInterfaccia;
};

// Runs the steps in order. A failure escaping a step ends the start-up there and reaches the
// caller (the guarded zone records it); started steps report their own failures to the zone.
QCoro::Task<> bootstrap(PassiAvvio passi);

} // namespace vl
