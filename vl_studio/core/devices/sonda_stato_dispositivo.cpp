#include "vl_studio/core/devices/sonda_stato_dispositivo.h"

#include "vl_studio/core/devices/chiavi_eccezioni.h"

namespace vl {

SondaStatoDispositivo::SondaStatoDispositivo(HttpTrasportoChiavi& trasporto)
    : m_trasporto(trasporto)
{
}

QCoro::Task<StatoDiQui> SondaStatoDispositivo::guarda(QString deviceId)
{
    const QString id = deviceId.trimmed();
    if (id.isEmpty())
        co_return StatoDiQui::nonSiSa;
    std::optional<RispostaChiavi> risposta;
    try {
        risposta = co_await m_trasporto.destinatari(id);
    } catch (const ChiaviRifiutoException&) {
        co_return StatoDiQui::nonSiSa;
    }
    if (risposta->riuscita())
        co_return StatoDiQui::attivo;
    const QString errore = risposta->errore();
    if (errore == u"dispositivo_non_attivo")
        co_return StatoDiQui::inAttesa;
    if (errore == u"dispositivo_revocato")
        co_return StatoDiQui::revocato;
    if (errore == u"dispositivo_sconosciuto")
        co_return StatoDiQui::sconosciuto;
    co_return StatoDiQui::nonSiSa;
}

} // namespace vl
