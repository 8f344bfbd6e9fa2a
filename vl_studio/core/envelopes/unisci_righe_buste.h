#pragma once
// Envelope rows inside a conversation thread. The back end keeps message rows without their
// confidential content; this device's envelope rows carry it. The join gives each server row its
// text or media back from the envelope with the same client message id, and shows envelopes that
// have no server row yet as rows of their own, after the server's.

#include "vl_studio/core/envelopes/riga_da_busta.h"

#include <QList>

#include <nlohmann/json.hpp>

#include <string_view>

namespace vl {

// The message-row form of an envelope row ("id", "env_id", "seq", ... "aperta").
nlohmann::ordered_json comeRiga(const RigaDaBusta& riga);
// An opened row's "text" as text; empty for a closed row or a missing text.
QString testoDiRiga(const RigaDaBusta& riga);
// True when the key is missing, null, or a text that is blank after trimming.
bool campoAssente(const nlohmann::ordered_json& riga, std::string_view chiave);
// Server rows in their order (each a copy, marked "da_busta" where an envelope filled it), then
// the envelope-only rows by ascending sequence number. The inputs are not changed.
QList<nlohmann::ordered_json> unisciRigheBuste(const QList<RigaDaBusta>& buste,
                                               const QList<nlohmann::ordered_json>& righeServer);

} // namespace vl
