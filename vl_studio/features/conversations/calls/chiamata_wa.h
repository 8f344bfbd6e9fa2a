#pragma once
// The call record a WhatsApp call leaves in the client's thread: the back end writes a message
// row whose "metadata" describes the call. Rows are read tolerantly; a row without a call
// record gives none.
//
//   if (const auto chiamata = vl::conversations::ChiamataWa::fromMessaggio(row)) ...

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::conversations {

struct ChiamataWa {
    QString direzione;    // "uscita" or "entrata"
    QString stato;        // "squilla", "in_corso", "finita", "persa", "rifiutata" or "fallita"
    int durataSecondi = 0; // at least 0

    // The studio should call the client back: an incoming call missed, rejected or failed.
    bool daRichiamare() const;

    // The record of a message row: "metadata" a map with "tipo" "chiamata_wa" (trimmed) and a
    // non-empty "call_id"; none otherwise.
    static std::optional<ChiamataWa> fromMessaggio(const nlohmann::ordered_json& riga);

    // Minutes, ":" and two-digit seconds ("62:05" for 3725); negative counts as 0.
    static QString durataLeggibile(int secondi);

    bool operator==(const ChiamataWa&) const = default;
};

} // namespace vl::conversations
