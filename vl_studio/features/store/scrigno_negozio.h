#pragma once
// The slot of the shop session token. The application keeps it in the system's secure store
// (ScrignoNegozioVero, key "vel_negozio_gettone"); the shop session sees only this interface.

#include "vl_studio/core/auth/secure_token_storage.h"

#include "platform/state/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl::store {

class ScrignoNegozio {
public:
    virtual ~ScrignoNegozio() = default;
    // The stored token, or nothing (an empty stored text counts as nothing).
    virtual QCoro::Task<std::optional<QString>> leggi() = 0;
    virtual QCoro::Task<> scrivi(QString gettone) = 0;
    virtual QCoro::Task<> togli() = 0;
};

// Over the secure store, through SecureTokenStorage.
class ScrignoNegozioSicuro final : public ScrignoNegozio {
public:
    QCoro::Task<std::optional<QString>> leggi() override { return m_vero.leggi(); }
    QCoro::Task<> scrivi(QString gettone) override { return m_vero.scrivi(std::move(gettone)); }
    QCoro::Task<> togli() override { return m_vero.togli(); }

private:
    ScrignoNegozioVero m_vero;
};

inline const velplat::Provider<std::shared_ptr<ScrignoNegozio>> scrignoNegozioProvider(
    QStringLiteral("scrigno_negozio"),
    [](velplat::Ref&) -> std::shared_ptr<ScrignoNegozio> { return std::make_shared<ScrignoNegozioSicuro>(); });

} // namespace vl::store
