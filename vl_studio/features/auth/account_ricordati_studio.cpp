#include "vl_studio/features/auth/account_ricordati_studio.h"

#include "vl_studio/core/auth/impronta_accesso_studio.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "vel_impronta/account/account_ricordati_accesso.h"

#include "platform/state/provider_container.h"

#include <QPointer>

namespace vl::auth {

velimp::TestiAccountRicordati testiAccountRicordatiStudio()
{
    const S s = S::current();
    velimp::TestiAccountRicordati testi;
    testi.titolo = s.t(QStringLiteral("impronta.account_titolo"));
    testi.togli = s.t(QStringLiteral("impronta.account_togli"));
    testi.togliConferma = [s](const QString& nome) {
        return s.t(QStringLiteral("impronta.account_togli_conferma"), {{QStringLiteral("nome"), nome}});
    };
    testi.annulla = s.t(QStringLiteral("impronta.account_annulla"));
    testi.togliSi = s.t(QStringLiteral("impronta.account_togli_si"));
    testi.oppure = s.t(QStringLiteral("impronta.account_oppure"));
    testi.tipo = [s](const QString& tipo) {
        if (tipo == QStringLiteral("negozio"))
            return s.t(QStringLiteral("impronta.tipo_negozio"));
        if (tipo == QStringLiteral("scuola"))
            return s.t(QStringLiteral("impronta.tipo_scuola"));
        if (tipo == QStringLiteral("artista"))
            return s.t(QStringLiteral("impronta.tipo_artista"));
        return s.t(QStringLiteral("impronta.tipo_studio"));
    };
    testi.motivoAccount = [s](const QString& nome) {
        return s.t(QStringLiteral("impronta.motivo_account"), {{QStringLiteral("nome"), nome}});
    };
    testi.chiaveTolta = s.t(QStringLiteral("impronta.entra_chiave_tolta"));
    testi.nonRiuscito = s.t(QStringLiteral("impronta.entra_non_riuscito"));
    return testi;
}

QWidget* accountRicordatiStudio(velplat::ProviderContainer& container,
                                std::function<QCoro::Task<bool>(nlohmann::ordered_json)> accedi,
                                velimp::ImprontaController* controller)
{
    const std::shared_ptr<velimp::ServizioImprontaAccesso> servizio = container.read(servizioImprontaAccessoProvider);
    velimp::ImprontaController* scelto = controller ? controller : container.read(improntaAccessoControllerProvider);
    auto* elenco = new velimp::AccountRicordatiAccesso(servizio.get(), scelto, testiAccountRicordatiStudio(),
                                                       std::move(accedi), {});
    // The notice hangs off the list itself, so it follows the screen it is on.
    const QPointer<velimp::AccountRicordatiAccesso> vivo(elenco);
    velimp::AccountRicordatiAccesso::Avviso avviso = [vivo](const QString& testo) {
        if (vivo)
            mostraAvviso(vivo, testo, {.errore = true});
    };
    elenco->setAvviso(std::move(avviso));
    return elenco;
}

} // namespace vl::auth
