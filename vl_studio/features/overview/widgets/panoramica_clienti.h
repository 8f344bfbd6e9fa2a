#pragma once
// The client funnel: how the studio's clients split into booked, ghosts (never answered or
// never came) and the others, as a composition bar and one detail line each; nothing at all
// when there are no clients.

#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"

#include <nlohmann/json.hpp>

namespace vl::overview {

class PanoramicaClienti : public QWidget {
    Q_OBJECT
public:
    // `dati` holds "total", "ghost" and "booked" (numbers or numeric texts).
    PanoramicaClienti(const nlohmann::ordered_json& dati, bool mostraTotale, bool mostraFantasmi, bool mostraPrenotati,
                      QWidget* parent = nullptr);

    // None when there is nothing to show.
    PanoramicaGruppo* gruppo() const { return m_gruppo; }

private:
    PanoramicaGruppo* m_gruppo = nullptr;
};

} // namespace vl::overview
