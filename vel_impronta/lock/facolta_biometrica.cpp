#include "vel_impronta/lock/facolta_biometrica.h"

#include "platform/quadro/method_channel.h"

namespace velimp {

namespace {

bool veroDa(const quadro::EncodableValue& value)
{
    const bool* flag = value.getIf<bool>();
    return flag && *flag;
}

} // namespace

FacoltaBiometricaCanale::FacoltaBiometricaCanale(quadro::BinaryMessenger* messenger)
    : m_messenger(messenger)
{
}

QCoro::Task<bool> FacoltaBiometricaCanale::dispositivoSupportato()
{
    quadro::MethodChannel canale(m_messenger, QString::fromLatin1(kCanaleBiometria));
    const QString metodo = QStringLiteral("isDeviceSupported");
    const quadro::EncodableValue nessuno;
    const quadro::EncodableValue answer = co_await canale.invoke(metodo, nessuno);
    co_return veroDa(answer);
}

QCoro::Task<bool> FacoltaBiometricaCanale::autentica(QString motivo)
{
    quadro::MethodChannel canale(m_messenger, QString::fromLatin1(kCanaleBiometria));
    quadro::EncodableMap arguments;
    arguments.emplace(quadro::EncodableValue(QStringLiteral("localizedReason")), quadro::EncodableValue(motivo));
    const QString metodo = QStringLiteral("authenticate");
    const quadro::EncodableValue argomenti(std::move(arguments));
    const quadro::EncodableValue answer = co_await canale.invoke(metodo, argomenti);
    co_return veroDa(answer);
}

} // namespace velimp
