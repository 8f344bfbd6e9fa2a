#include "vel_impronta/lock/sblocco_di_sistema.h"

#include "platform/async/exception_text.h"
#include "platform/async/with_timeout.h"

#include <QDebug>

namespace velimp {

SbloccoDiSistema::SbloccoDiSistema(std::shared_ptr<FacoltaBiometrica> facolta, std::chrono::milliseconds limite)
    : m_facolta(std::move(facolta))
    , m_limite(limite)
{
}

QCoro::Task<bool> SbloccoDiSistema::supportato()
{
    const std::shared_ptr<FacoltaBiometrica> facolta = m_facolta;
    if (!facolta)
        co_return false;
    bool risposta = false;
    std::exception_ptr failure;
    try {
        risposta = co_await velplat::withTimeout(facolta->dispositivoSupportato(), m_limite);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qInfo().noquote() << "[impronta] supportato?" << velplat::exceptionText(failure);
        co_return false;
    }
    co_return risposta;
}

QCoro::Task<bool> SbloccoDiSistema::verifica(QString motivo)
{
    const std::shared_ptr<FacoltaBiometrica> facolta = m_facolta;
    if (!facolta)
        co_return false;
    bool risposta = false;
    std::exception_ptr failure;
    try {
        risposta = co_await facolta->autentica(motivo);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qWarning().noquote() << "[impronta] verifica non riuscita:" << velplat::exceptionText(failure);
        co_return false;
    }
    co_return risposta;
}

} // namespace velimp
