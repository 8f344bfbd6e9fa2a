#include "tools/gallery/gallery_guida_canali.h"

#include "vl_studio/shared/channels/canali_blocco.h"
#include "vl_studio/shared/channels/canali_riga.h"
#include "vl_studio/shared/channels/canali_stato.h"
#include "vl_studio/shared/guide/carta_guida.h"
#include "vl_studio/shared/guide/passo_guida.h"

#include <QVBoxLayout>

namespace velgallery {

QWidget* guidaECanali()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    const std::vector<vl::PassoGuida> passi = vl::passiGuidaSezione(QStringLiteral("canali"));
    auto* carta = new vl::CartaGuida(passi[1], 1, static_cast<int>(passi.size()), {[] {}, [] {}, [] {}});
    carta->setFixedSize(320, carta->heightForWidth(320));
    column->addWidget(carta);

    namespace vc = vl::canali;
    auto* spinner = new QWidget;
    spinner->setFixedSize(16, 16);
    column->addWidget(new vc::CanaliBlocco(
        QStringLiteral("WhatsApp"), true,
        {new vc::CanaliRiga({.title = QStringLiteral("+39 333 1234567"),
                             .subtitle = QStringLiteral("Numero principale dello studio"),
                             .valore = QStringLiteral("Collegato"),
                             .onTap = [] {}}),
         new vc::CanaliRiga({.title = QStringLiteral("Sincronizzazione"), .trailing = spinner, .onTap = [] {}}),
         new vc::CanaliStato(QStringLiteral("Riceve i messaggi"), vc::ToniStato::ok)}));
    column->addWidget(new vc::CanaliBlocco(
        QStringLiteral("Account"), false,
        {new vc::CanaliStato(QStringLiteral("Non ancora verificato"), vc::ToniStato::spento),
         new vc::CanaliStato(QStringLiteral("Il token è scaduto: ricollega il canale"), vc::ToniStato::errore),
         new vc::CanaliRiga({.title = QStringLiteral("Elimina account"),
                             .pericolo = true,
                             .subtitle = QStringLiteral("Non si può annullare"),
                             .onTap = [] {}})}));
    column->addStretch(1);
    return page;
}

} // namespace velgallery
