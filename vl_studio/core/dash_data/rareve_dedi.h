#pragma once
// The locations (sedi) of the session's owner: each a studio of its own on the back end, one of
// them the current one. Reading never fails: anything wrong gives no locations.

#include "platform/state/future_provider.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace velplat {
class ProviderContainer;
}

namespace vl {

struct SedeInfo {
    QString studioId;
    QString name;
    QString label;
    bool isPrimary = false;
    std::optional<QString> country;
    std::optional<QString> region;

    static SedeInfo fromJson(const nlohmann::ordered_json& json);
    bool operator==(const SedeInfo&) const = default;
};

// What a location shares with the owner's other locations.
struct SedeShareOptions {
    bool phone = true;
    bool email = true;
    bool whatsapp = false;
    bool instagram = false;
    bool google = false;
    bool openai = false;

    // Nothing, or something that is not an object, gives the defaults.
    static SedeShareOptions fromJson(const std::optional<nlohmann::ordered_json>& json);
    nlohmann::ordered_json toJson() const;
    SedeShareOptions copyWith(std::optional<bool> phone = std::nullopt, std::optional<bool> email = std::nullopt,
                              std::optional<bool> whatsapp = std::nullopt,
                              std::optional<bool> instagram = std::nullopt, std::optional<bool> google = std::nullopt,
                              std::optional<bool> openai = std::nullopt) const;
    bool operator==(const SedeShareOptions&) const = default;
};

struct RareveDediState {
    bool multiSedeEnabled = false;
    QString currentStudioId;
    QList<SedeInfo> sedi;
    SedeShareOptions sedeShare;

    static RareveDediState fromJson(const nlohmann::ordered_json& json);
    static const RareveDediState& vuoto();
    // The location of currentStudioId, else the first, else none.
    std::optional<SedeInfo> currentSede() const;
    bool operator==(const RareveDediState&) const = default;
};

// GET "/studio/sedi"; the empty state without a session, for an artist account, on a refusal
// ("ok" not true) and on any failure. Watches apiClientProvider.
extern const velplat::FutureProvider<RareveDediState> rareveDediProvider;

void invalidateSediProviders(velplat::ProviderContainer& container);

} // namespace vl
