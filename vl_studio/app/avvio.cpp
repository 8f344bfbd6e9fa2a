#include "vl_studio/app/avvio.h"

#include "platform/async/zone_handler.h"


namespace vl {

QCoro::Task<> bootstrap(PassiAvvio passi)
{
    if (passi.installaCattura)
        passi.installaCattura();
    if (passi.registraLicenzaCarattere)
        passi.registraLicenzaCarattere();
    if (passi.ricordaAmbienteDiagnostico)
        velplat::start(passi.ricordaAmbienteDiagnostico());
    if (passi.caricaDiagnostica)
        velplat::start(passi.caricaDiagnostica());
    if (passi.datiDelleDate)
        co_await passi.datiDelleDate();
    if (passi.versione)
        co_await passi.versione();
    if (passi.linguaDiAvvio) {
        const QString lingua = co_await passi.linguaDiAvvio();
        if (passi.caricaTesti)
            co_await passi.caricaTesti(lingua);
    }
    if (passi.notifiche)
        co_await passi.notifiche();
    if (passi.motoreCanvasRichiesto)
        passi.motoreCanvasRichiesto();
    if (passi.improntaStudio)
        co_await passi.improntaStudio();
    if (passi.ritornoAnalytics)
        passi.ritornoAnalytics();
    if (passi.avviaInterfaccia)
        passi.avviaInterfaccia();
}

} // namespace vl
