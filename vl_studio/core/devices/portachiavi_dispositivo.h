#pragma once
// The device keychain: loads the device seed from the secure store (creating it on first use)
// and holds the one identity made from it.

#include "platform/securestore/secure_store.h"
#include "vl_studio/core/devices/identita_dispositivo.h"
#include "vl_studio/core/devices/secure_key_unavailable_exception.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace vl {

// Secure-store key of the device seed (base64 of 32 bytes).
inline const QString kChiaveSemeDispositivo = QStringLiteral("vel_device_identity_seed_v1");

class PortachiaviDispositivo {
public:
    // `scrigno` must outlive the keychain.
    explicit PortachiaviDispositivo(velplat::SecureStore& scrigno);

    // The identity; loads or creates the seed on the first successful call. Throws
    // SecureKeyUnavailableException ("read_failed: ...", "write_failed: ...",
    // "seme_dispositivo_malformato"); a failed call keeps nothing.
    QCoro::Task<std::shared_ptr<IdentitaDispositivo>> identita();

private:
    QCoro::Task<std::shared_ptr<IdentitaDispositivo>> carica();

    velplat::SecureStore& m_scrigno;
    std::shared_ptr<IdentitaDispositivo> m_identita;
};

// The identity for a service that closes with its own exception `Chiusa` (a ChiusoConMotivo
// whose reasons include scrignoAssente): a failing secure store closes it with the store's
// message.
template<typename Chiusa>
QCoro::Task<std::shared_ptr<IdentitaDispositivo>> identitaOppureChiusa(PortachiaviDispositivo& portachiavi)
{
    std::optional<QString> assente;
    std::shared_ptr<IdentitaDispositivo> trovata;
    try {
        trovata = co_await portachiavi.identita();
    } catch (const SecureKeyUnavailableException& guasto) {
        assente = guasto.message();
    }
    if (assente)
        throw Chiusa(Chiusa::Motivo::scrignoAssente, *assente);
    co_return trovata;
}

// The identity as the roster service sees it.
class IdentitaDelDispositivo {
public:
    virtual ~IdentitaDelDispositivo() = default;
    virtual QCoro::Task<QString> impronta() = 0;
    virtual QCoro::Task<ChiaviPubblicheDispositivo> chiaviPubbliche() = 0;
    virtual QCoro::Task<QString> deviceId(QString studioId) = 0;
};

class IdentitaDaPortachiavi final : public IdentitaDelDispositivo {
public:
    // `portachiavi` must outlive this view.
    explicit IdentitaDaPortachiavi(PortachiaviDispositivo& portachiavi);
    QCoro::Task<QString> impronta() override;
    QCoro::Task<ChiaviPubblicheDispositivo> chiaviPubbliche() override;
    QCoro::Task<QString> deviceId(QString studioId) override;

private:
    PortachiaviDispositivo& m_portachiavi;
};

} // namespace vl
