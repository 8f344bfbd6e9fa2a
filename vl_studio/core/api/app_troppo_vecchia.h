#pragma once
// The minimum version the back end asked for when it refused this build as too old, or none.
// The client sets it from a refusal; the application root asks the user to update and then
// sets it back to none.

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QString>

#include <optional>

namespace vl {

class AppTroppoVecchia : public velplat::Notifier<std::optional<QString>> {
public:
    std::optional<QString> build(velplat::Ref&) override { return std::nullopt; }
    void imposta(std::optional<QString> versioneMinima) { setState(std::move(versioneMinima)); }
};

inline const velplat::NotifierProvider<AppTroppoVecchia> appTroppoVecchiaProvider(QStringLiteral("app_troppo_vecchia"));

} // namespace vl
