#pragma once
// What the linking screen shows while a new device joins the studio: its code, QR payload and
// countdown, fingerprint and roster state. Immutable: the screen's notifier replaces it whole.
//
//   vista = vl::VistaCollegamento::daArruolamento(esito, ora);
//   vista = vista.copiaCon({.secondiRimasti = vl::secondiFino(vista.qrScadeMs, ora)});
//   vista = vista.copiaCon({.azzeraChiuso = true, .inCorso = true});

#include "vl_studio/core/devices/riga_roster.h"
#include "vl_studio/core/devices/roster_eccezioni.h"

#include <optional>

namespace vl {

// Arguments of VistaCollegamento::copiaCon; an absent one keeps its field.
struct ModificheCollegamento {
    // Drops `chiuso` whatever `chiuso` below says.
    bool azzeraChiuso = false;
    std::optional<MotivoRosterChiuso> chiuso = std::nullopt;
    std::optional<QString> errore = std::nullopt;
    std::optional<bool> inCorso = std::nullopt;
    std::optional<bool> pronta = std::nullopt;
    std::optional<int> secondiRimasti = std::nullopt;
    std::optional<StatoDispositivo> stato = std::nullopt;
};

// Whole seconds (rounded up) from `oraMs` to `scadeMs`; 0 when there is no expiry or it passed.
int secondiFino(qint64 scadeMs, qint64 oraMs);

struct VistaCollegamento {
    QString deviceId;
    QString qr;
    QString codiceConferma;
    QString impronta;
    qint64 qrScadeMs = 0;
    int secondiRimasti = 0;
    StatoDispositivo stato = StatoDispositivo::pending;
    QString riaccoppiamento;
    QString errore;
    std::optional<MotivoRosterChiuso> chiuso = std::nullopt;
    bool inCorso = false;
    bool pronta = false;

    // The fields an enrolment fills, with the countdown at `oraMs`; marked ready.
    static VistaCollegamento daArruolamento(const EsitoArruolamento& esito, qint64 oraMs);
    // Device id, QR payload, code, fingerprint, expiry and re-pairing text are always kept.
    VistaCollegamento copiaCon(const ModificheCollegamento& modifiche) const;
};

} // namespace vl
