#include "vl_studio/shared/guide/passo_guida.h"

#include <array>

namespace vl {

namespace {

struct TourSezione {
    const char* id;
    std::array<const char*, 3> bersagli; // nullptr: no target
};

// Targets are the keys the section navigation, the page header and the sections' own
// components carry.
constexpr std::array<TourSezione, 14> kTour{{
    {"supporto", {"vel_side_nav_contenuto", "vel_side_nav_barra", nullptr}},
    {"marketing", {"vel_side_nav_voce_marketing", "vel_side_nav_voce_instagram", "vel_side_nav_voce_sito"}},
    {"finanza", {"vel_side_nav_contenuto", "vel_side_nav_voce_entrate", "vel_side_nav_voce_invoices"}},
    {"agente", {"agente_stato", "vel_side_nav_barra", "vel_page_header_principale"}},
    {"appuntamenti", {"guida_appuntamenti_elenco", "guida_appuntamenti_dettaglio", "vel_side_nav_voce_daChiudere"}},
    {"portale_artista", {"menu_principale", "menu_principale_voce_pending", "menu_principale_voce_calendar"}},
    {"conversazioni", {"guida_conversazioni_elenco", "guida_conversazioni_chat", "vel_side_nav_barra"}},
    {"consenso", {"vel_side_nav_contenuto", "vel_side_nav_voce_editor", "vel_side_nav_voce_registry"}},
    {"studio", {"vel_side_nav_voce_mio_studio", "vel_side_nav_voce_team", "vel_side_nav_voce_social"}},
    {"calendario", {"vel_side_nav_contenuto", "vel_side_nav_voce_day", nullptr}},
    {"panoramica", {"guida_panoramica_da_fare", "guida_panoramica_numeri", "vel_page_header_altro"}},
    {"canali", {"canali_lista", "canali_dettaglio", "canali_lista_cloud"}},
    {"impostazioni", {"vel_side_nav_voce_preferences", "vel_side_nav_voce_account", "vel_side_nav_voce_notifiche"}},
    {"magazzino", {"vel_side_nav_contenuto", "vel_side_nav_voce_shoppingKit", "vel_side_nav_voce_import"}},
}};

} // namespace

std::vector<PassoGuida> passiGuidaSezione(const QString& sectionId)
{
    std::vector<PassoGuida> passi;
    for (const TourSezione& tour : kTour) {
        if (sectionId != QLatin1String(tour.id))
            continue;
        for (int n = 1; n <= 3; ++n) {
            const QString base = QStringLiteral("tutorial.sezioni.%1.%2").arg(sectionId).arg(n);
            const char* target = tour.bersagli[static_cast<std::size_t>(n - 1)];
            std::optional<QString> bersaglio;
            if (target)
                bersaglio = QString::fromLatin1(target);
            passi.push_back({base + QStringLiteral("_t"), base, bersaglio});
        }
    }
    return passi;
}

std::vector<QString> sezioniConGuida()
{
    std::vector<QString> ids;
    for (const TourSezione& tour : kTour)
        ids.push_back(QString::fromLatin1(tour.id));
    return ids;
}

} // namespace vl
