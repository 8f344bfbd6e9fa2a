#pragma once
// The biometric facility with the answers the application relies on: support asked with a
// 3 s limit (no answer is no support) and every failure turned into false, logged.

#include "vel_impronta/lock/facolta_biometrica.h"

#include <chrono>
#include <memory>

namespace velimp {

inline constexpr std::chrono::milliseconds kLimiteSupporto{3000};

class SbloccoDiSistema {
public:
    // Without a facility the device counts as unsupported.
    explicit SbloccoDiSistema(std::shared_ptr<FacoltaBiometrica> facolta,
                              std::chrono::milliseconds limite = kLimiteSupporto);

    QCoro::Task<bool> supportato();
    QCoro::Task<bool> verifica(QString motivo);

private:
    std::shared_ptr<FacoltaBiometrica> m_facolta;
    std::chrono::milliseconds m_limite;
};

} // namespace velimp
