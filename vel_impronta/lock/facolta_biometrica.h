#pragma once
// The device's biometric facility as the application asks it: whether the device supports it,
// and a check of the person showing a reason. FacoltaBiometricaCanale asks the native side over
// its platform channel; on Linux that side reports no support.

#include <QString>

#include <qcoro/qcorotask.h>

namespace quadro {
class BinaryMessenger;
}

namespace velimp {

inline constexpr char kCanaleBiometria[] = "vl_studio/local_auth";

class FacoltaBiometrica {
public:
    virtual ~FacoltaBiometrica() = default;
    // Failures are thrown (a missing native side included).
    virtual QCoro::Task<bool> dispositivoSupportato() = 0;
    virtual QCoro::Task<bool> autentica(QString motivo) = 0;
};

class FacoltaBiometricaCanale final : public FacoltaBiometrica {
public:
    // `messenger` is the application's end of the engine's bus; it must outlive this object.
    explicit FacoltaBiometricaCanale(quadro::BinaryMessenger* messenger);

    QCoro::Task<bool> dispositivoSupportato() override;
    QCoro::Task<bool> autentica(QString motivo) override;

private:
    quadro::BinaryMessenger* m_messenger;
};

} // namespace velimp
