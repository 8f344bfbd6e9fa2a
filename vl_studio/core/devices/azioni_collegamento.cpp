#include "vl_studio/core/devices/azioni_collegamento.h"

namespace vl {

AzioniCollegamentoVere::AzioniCollegamentoVere(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi)
    : m_client(client)
    , m_roster(client, portachiavi)
    , m_trasportoChiavi(client)
    , m_sonda(m_trasportoChiavi)
{
}

QCoro::Task<EsitoArruolamento> AzioniCollegamentoVere::rigenera()
{
    const QString studioId = m_client->studioId().value_or(QString());
    const QString senzaInvito;
    co_return co_await m_roster.arruola(studioId, senzaInvito);
}

QCoro::Task<StatoDiQui> AzioniCollegamentoVere::stato(QString deviceId)
{
    co_return co_await m_sonda.guarda(deviceId);
}

} // namespace vl
