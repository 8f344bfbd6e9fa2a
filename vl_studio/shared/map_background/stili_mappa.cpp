#include "vl_studio/shared/map_background/stili_mappa.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vl_studio/core/demo/http_con_guardia.h"

#include <QDebug>

namespace vl {

namespace {

StiliMappa* g_sostituto = nullptr;

QCoro::Task<StileMappaLetto> leggiDalServizio(QUrl indirizzo)
{
    static const std::shared_ptr<ClientHttp> client = httpConGuardia();
    velplat::MapStyle letto = co_await velplat::readMapStyle(client, indirizzo, {.logging = false});
    co_return std::make_shared<const velplat::MapStyle>(std::move(letto));
}

// Runs one loading to its end. A failure is logged and leaves the cache before anyone waiting
// hears of it, so whoever asks next starts a new loading.
QCoro::Task<> segui(std::weak_ptr<StiliMappa::Voci> voci, StileMappa stile, std::shared_ptr<CaricamentoStileMappa> caricamento,
                    LetturaStileMappa lettura)
{
    std::exception_ptr errore;
    try {
        auto letto = lettura(indirizzoStileMappa(stile));
        caricamento->stile = co_await letto;
        if (!caricamento->stile)
            throw velplat::MapStyleError("no style");
    } catch (...) {
        errore = std::current_exception();
        caricamento->stile.reset();
    }
    if (errore) {
        qDebug().noquote() << QStringLiteral("[mappa] stile ") + nomeStileMappa(stile) + QStringLiteral(" non letto: ")
                                  + velplat::exceptionText(errore);
        if (const std::shared_ptr<StiliMappa::Voci> ancora = voci.lock()) {
            const auto voce = ancora->find(stile);
            if (voce != ancora->end() && voce->second == caricamento)
                ancora->erase(voce);
        }
    }
    caricamento->carico.concludi(errore);
}

} // namespace

LetturaStileMappa letturaStileMappaPredefinita()
{
    return &leggiDalServizio;
}

LetturaStileMappa leggiStileMappa = letturaStileMappaPredefinita();

StiliMappa::StiliMappa()
    : m_voci(std::make_shared<Voci>())
{
}

StiliMappa::~StiliMappa() = default;

StiliMappa& StiliMappa::instance()
{
    if (g_sostituto)
        return *g_sostituto;
    static StiliMappa applicazione;
    return applicazione;
}

void StiliMappa::setInstance(StiliMappa* cache)
{
    g_sostituto = cache;
}

std::shared_ptr<CaricamentoStileMappa> StiliMappa::stile(StileMappa stile)
{
    if (auto cached = voce(stile))
        return cached;
    auto caricamento = std::make_shared<CaricamentoStileMappa>();
    // In the cache before the reading starts: a reading that fails at once still finds its
    // entry to drop.
    (*m_voci)[stile] = caricamento;
    velplat::start(segui(m_voci, stile, caricamento, leggiStileMappa));
    return caricamento;
}

std::shared_ptr<CaricamentoStileMappa> StiliMappa::voce(StileMappa stile) const
{
    const auto trovata = m_voci->find(stile);
    return trovata == m_voci->end() ? nullptr : trovata->second;
}

} // namespace vl
