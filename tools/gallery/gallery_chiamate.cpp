#include "tools/gallery/gallery_chiamate.h"

#include "vl_studio/features/conversations/calls/errore_chiamata_testo.h"
#include "vl_studio/features/conversations/calls/riga_chiamata_wa.h"
#include "vl_studio/features/conversations/calls/tasto_chiamata.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace velgallery {

namespace {

using nlohmann::ordered_json;
using namespace vl::conversations;

// A message row carrying a call record, as the thread reads it.
ordered_json rigaDiChiamata(const char* direzione, const char* stato, int secondi)
{
    return ordered_json{{"id", "m1"},
                        {"sender_type", "admin"},
                        {"metadata",
                         {{"tipo", "chiamata_wa"}, {"call_id", "wacid.1"}, {"direzione", direzione}, {"stato", stato},
                          {"durata_s", secondi}}}};
}

} // namespace

QWidget* chiamate()
{
    auto* pagina = new QWidget;
    auto* colonna = new QVBoxLayout(pagina);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(4);
    const struct {
        const char* direzione;
        const char* stato;
        int secondi;
    } righe[] = {
        {"entrata", "finita", 75}, {"uscita", "finita", 3725}, {"entrata", "persa", 0},  {"uscita", "persa", 0},
        {"entrata", "rifiutata", 0}, {"uscita", "rifiutata", 0}, {"entrata", "squilla", 0}, {"uscita", "in_corso", 0},
        {"entrata", "fallita", 0},
    };
    for (const auto& riga : righe) {
        if (const std::optional<ChiamataWa> chiamata = ChiamataWa::fromMessaggio(rigaDiChiamata(riga.direzione, riga.stato, riga.secondi)))
            colonna->addWidget(new RigaChiamataWa(*chiamata));
    }
    const vl::S testi = vl::S::current();
    auto* tasti = new QWidget;
    auto* fila = new QHBoxLayout(tasti);
    fila->setContentsMargins(0, 12, 0, 12);
    fila->setSpacing(16);
    fila->addWidget(new TastoChiamata(QStringLiteral("g_rifiuta"), vl::VelIcone::callEnd, vl::kVelRosso,
                                      testi.t(QStringLiteral("conversations.chiamata_rifiuta"))));
    fila->addWidget(new TastoChiamata(QStringLiteral("g_rispondi"), vl::VelIcone::call, vl::kVelVerde,
                                      testi.t(QStringLiteral("conversations.chiamata_rispondi"))));
    auto* muto = new TastoChiamata(QStringLiteral("g_muto"), vl::VelIcone::micOff, vl::VelIcone::mic,
                                   testi.t(QStringLiteral("conversations.chiamata_muto")));
    muto->setChecked(true);
    fila->addWidget(muto);
    fila->addWidget(new TastoChiamata(QStringLiteral("g_altoparlante"), vl::VelIcone::volumeUp, vl::VelIcone::volumeDown,
                                      testi.t(QStringLiteral("conversations.chiamata_altoparlante"))));
    fila->addStretch(1);
    colonna->addWidget(tasti);
    colonna->addWidget(new ErroreChiamataTesto(
        ErroreChiamataWa(MotivoNoChiamata::metaRifiuta, QStringLiteral("Limite di richieste raggiunto"), 138)));
    return pagina;
}

} // namespace velgallery
