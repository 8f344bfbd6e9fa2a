#include "vl_studio/features/overview/widgets/charts/panoramica_legenda.h"

#include "vl_studio/features/overview/widgets/panoramica_flusso.h"
#include "vl_studio/features/overview/widgets/panoramica_voce_legenda.h"

namespace vl::overview {

PanoramicaLegenda::PanoramicaLegenda(const QStringList& nomi, bool barre, QWidget* parent)
    : QWidget(parent)
{
    auto* flusso = new PanoramicaFlusso(16, 8, this);
    for (int i = 0; i < nomi.size(); ++i) {
        PanoramicaVoceLegenda::Forma forma;
        if (!barre) {
            // A sample of the line: the main one is drawn 2.2 wide, the others 1.6.
            forma.larghezza = 16;
            forma.altezza = i == 0 ? 2.2 : 1.6;
        }
        forma.opacita = i == 0 ? 1.0 : 0.4;
        flusso->addWidget(new PanoramicaVoceLegenda(nomi[i], forma, this));
    }
}

int PanoramicaLegenda::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

} // namespace vl::overview

#include "moc_panoramica_legenda.cpp"
