#include "vl_studio/core/errors/segnalazione_supporto.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"

#include <utility>

namespace vl {

SegnalazioneSupporto::SegnalazioneSupporto(Invio invio)
    : m_invio(std::move(invio))
{
}

nlohmann::ordered_json SegnalazioneSupporto::corpoTicket(const std::optional<QString>& dove,
                                                         const std::exception_ptr& errore)
{
    const ErroreLeggibile leggibile = leggiErrore(errore);
    const S testi = S::current();
    QString luogo = dove ? dove->trimmed() : QString();
    if (luogo.isEmpty())
        luogo = testi.t(QStringLiteral("errori.dove_sconosciuto"));

    const S::Params conLuogo = {{QStringLiteral("dove"), luogo}};
    const QString corpo = testi.t(QStringLiteral("errori.corpo_intro")) + QLatin1Char('\n')
        + testi.t(QStringLiteral("errori.corpo_dove"), conLuogo) + QLatin1Char('\n')
        + testi.t(QStringLiteral("errori.corpo_dettaglio"),
                  {{QStringLiteral("dettaglio"), leggibile.dettaglio()}});

    nlohmann::ordered_json ticket = nlohmann::ordered_json::object();
    ticket["subject"] = testi.t(QStringLiteral("errori.oggetto"), conLuogo).toStdString();
    ticket["body"] = corpo.toStdString();
    ticket["priority"] = leggibile.genere() == GenereErrore::server ? "high" : "normal";
    return ticket;
}

QCoro::Task<> SegnalazioneSupporto::invia(std::optional<QString> dove, std::exception_ptr errore)
{
    const nlohmann::ordered_json corpo = corpoTicket(dove, errore);
    // A copy: the post may outlive this object.
    const Invio invio = m_invio;
    co_await invio(QStringLiteral("/support/tickets"), corpo);
}

} // namespace vl
