#include "vl_studio/core/vault/custodia_codice.h"

#include <QDebug>

namespace vl {

CustodiaCodice::CustodiaCodice(DepositoStatoBackup& deposito, VlsbakCasuale casuale)
    : m_deposito(deposito)
    , m_casuale(std::move(casuale))
{
}

QCoro::Task<VlsbakCodiceRecupero> CustodiaCodice::codice()
{
    co_await m_turno.prendi();
    TurnoPreso preso(m_turno);
    const std::optional<QString> memorizzato = co_await m_deposito.codiceDiRecupero();
    if (memorizzato)
        co_return VlsbakCodiceRecupero(*memorizzato);
    const VlsbakCodiceRecupero nuovo = vlsbakGeneraCodice(m_casuale);
    co_await m_deposito.scriviCodiceDiRecupero(nuovo.testo());
    qInfo() << "[backup] codice di recupero creato";
    co_return VlsbakCodiceRecupero(nuovo.testo());
}

} // namespace vl
