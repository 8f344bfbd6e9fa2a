#pragma once
// The consent status of one booking derived from consent form rows and session rows, the same
// object "/consent/status" answers: {"status": "signed", "form_id", "has_pdf", "forms",
// "signed_count", "da_completare"} with at least one form of the booking, else
// {"status": "pending" or "none", "form_id": null}. Pure; missing fields never fail.

#include <QString>

#include <nlohmann/json.hpp>

namespace vl {

nlohmann::ordered_json statoConsensoDaiModuli(const nlohmann::ordered_json& moduli,
                                              const nlohmann::ordered_json& sessioni, const QString& prenotazione);

// Whether a signed form still waits for the applying artist (its "evidence").
bool consensoDaCompletare(const nlohmann::ordered_json& modulo);

} // namespace vl
