#include "vl_studio/app/servizi_affiliazioni.h"

#include "vl_studio/core/affiliations/affiliazioni_servizi.h"
#include "vl_studio/core/envelopes_provider/buste_providers.h"
#include "vl_studio/core/dash_data/finance_period_range.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/features/conversations/conversation_list_routing.h"
#include "vl_studio/features/conversations/recenza_chat.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"

#include <QDebug>

using namespace vl::conversations;

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

QCoro::Task<> seguiOspitanti(std::shared_ptr<BusteOspitanti> ospitanti, QSet<QString> host)
{
    try {
        co_await ospitanti->aggiorna(std::move(host));
    } catch (...) {
        qWarning().noquote() << "[affiliazioni] buste degli studi ospitanti non aggiornate: " +
                                    velplat::exceptionText(std::current_exception());
    }
}

} // namespace

velplat::ProviderOverride affiliazioniServiziOverride()
{
    return affiliazioniServiziProvider.overrideWith([](velplat::Ref& ref) {
        velplat::ProviderContainer* container = &ref.container();
        auto servizi = std::make_shared<AffiliazioniServizi>();
        // Until a host has been followed there is nothing to drop, and the envelope machinery
        // (device keys, media cache) is not set up for a list without relayed conversations.
        auto seguitoUnaVolta = std::make_shared<bool>(false);
        servizi->aggiornaOspitanti = [container, seguitoUnaVolta](const Json& righeRelay) {
            QSet<QString> host = BusteOspitanti::ospitantiDaElenco(righeRelay);
            if (host.isEmpty() && !*seguitoUnaVolta)
                return;
            *seguitoUnaVolta = true;
            velplat::start(seguiOspitanti(container->read(busteOspitantiProvider), std::move(host)));
        };
        // The same merge as the studio's own conversation list, through the same store seam.
        servizi->componiElenco = [container](Json righe, QString studioId) {
            return componiConDeposito(container->read(depositoListeProvider), std::move(righe), std::move(studioId));
        };
        servizi->parametriPeriodo = [](const QString& periodo) { return financePeriodRange(periodo).queryParams(); };
        servizi->ordinaPerRecenza = [](Json& elenco) { sortConversationsByRecency(elenco); };
        // Incoming messages rewrite their row's preview until the next read catches up.
        servizi->applicaRitocchi = [](velplat::Ref& ref, Json elenco) {
            return conversations::applicaRitocchi(std::move(elenco), ref.watch(conversations::ritocchiElencoProvider));
        };
        return std::shared_ptr<const AffiliazioniServizi>(std::move(servizi));
    });
}

} // namespace vl
