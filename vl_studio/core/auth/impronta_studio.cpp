#include "vl_studio/core/auth/impronta_studio.h"

#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <stdexcept>

namespace vl {

namespace {

std::shared_ptr<velimp::FacoltaBiometrica>& facoltaInstallata()
{
    static std::shared_ptr<velimp::FacoltaBiometrica> facolta;
    return facolta;
}

// Forwards to the facility installed at start-up, which may come after the controller exists.
class FacoltaDelloStudio final : public velimp::FacoltaBiometrica {
public:
    QCoro::Task<bool> dispositivoSupportato() override
    {
        const std::shared_ptr<velimp::FacoltaBiometrica> facolta = facoltaInstallata();
        if (!facolta)
            throw std::runtime_error("no biometric facility installed");
        co_return co_await facolta->dispositivoSupportato();
    }
    QCoro::Task<bool> autentica(QString motivo) override
    {
        const std::shared_ptr<velimp::FacoltaBiometrica> facolta = facoltaInstallata();
        if (!facolta)
            throw std::runtime_error("no biometric facility installed");
        co_return co_await facolta->autentica(motivo);
    }
};

} // namespace

velimp::ImprontaController& improntaStudio()
{
    static velimp::ImprontaController* controller = new velimp::ImprontaController(
        []() -> velplat::Preferences& { return DevicePreferences::instance(); },
        std::make_shared<velimp::SbloccoDiSistema>(std::make_shared<FacoltaDelloStudio>()));
    return *controller;
}

void setFacoltaBiometricaStudio(std::shared_ptr<velimp::FacoltaBiometrica> facolta)
{
    facoltaInstallata() = std::move(facolta);
}

void setConfermaEsplicitaStudio(velimp::ImprontaController::ConfermaEsplicita conferma)
{
    improntaStudio().setConfermaEsplicita(std::move(conferma));
}

velimp::TestiImpronta testiImprontaStudio()
{
    const S s = S::current();
    return velimp::TestiImpronta{s.t(QStringLiteral("impronta.motivo")), s.t(QStringLiteral("impronta.proposta_titolo")),
                                 s.t(QStringLiteral("impronta.proposta_testo")), s.t(QStringLiteral("impronta.proposta_si")),
                                 s.t(QStringLiteral("impronta.proposta_no"))};
}

QCoro::Task<bool> chiediImprontaStudio(QString azione, velimp::ImprontaController* controller)
{
    velimp::ImprontaController* scelto = controller ? controller : &improntaStudio();
    const QString motivo = S::current().t(QStringLiteral("impronta.motivo_azione"));
    co_return co_await scelto->confermaAzione(motivo, azione);
}

} // namespace vl
