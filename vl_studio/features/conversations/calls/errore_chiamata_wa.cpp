#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"

#include "vl_studio/core/affiliations/righe_ospitanti.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

// A numeric "code", truncated towards zero; 0 for anything that is not a number.
int codiceDi(const Json& body)
{
    const auto it = body.find("code");
    if (it == body.end() || !it->is_number())
        return 0;
    if (it->is_number_integer())
        return static_cast<int>(std::clamp<long long>(it->get<long long>(), std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    const double valore = std::trunc(it->get<double>());
    if (!std::isfinite(valore))
        return 0;
    return static_cast<int>(std::clamp<double>(valore, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string testoDellErrore(MotivoNoChiamata motivo)
{
    return "ErroreChiamataWa(" + nomeMotivo(motivo).toStdString() + ")";
}

} // namespace

QString nomeMotivo(MotivoNoChiamata motivo)
{
    switch (motivo) {
    case MotivoNoChiamata::nonCollegato:
        return QStringLiteral("nonCollegato");
    case MotivoNoChiamata::metaRifiuta:
        return QStringLiteral("metaRifiuta");
    case MotivoNoChiamata::altro:
        break;
    }
    return QStringLiteral("altro");
}

ErroreChiamataWa::ErroreChiamataWa(MotivoNoChiamata motivo, QString dettaglio, int codice)
    : std::runtime_error(testoDellErrore(motivo))
    , m_motivo(motivo)
    , m_dettaglio(std::move(dettaglio))
    , m_codice(codice)
{
}

ErroreChiamataWa ErroreChiamataWa::daRisposta(std::optional<int> status, const Json& bodyDato)
{
    const Json body = bodyDato.is_object() ? bodyDato : Json::object();
    const QString errore = affiliazioneTesto(body, "error");
    const QString dettaglio = affiliazioneTesto(body, "detail");
    const int codice = codiceDi(body);
    // The back end's detail of a missing number says nothing the text does not.
    if (status == 409 && errore == QLatin1String("whatsapp_non_collegato"))
        return ErroreChiamataWa(MotivoNoChiamata::nonCollegato);
    if (status == 422 || errore == QLatin1String("meta_rifiuta"))
        return ErroreChiamataWa(MotivoNoChiamata::metaRifiuta, dettaglio, codice);
    QString mostrato = dettaglio;
    if (mostrato.isEmpty() && status)
        mostrato = QStringLiteral("HTTP %1").arg(*status);
    return ErroreChiamataWa(MotivoNoChiamata::altro, mostrato, codice);
}

QString ErroreChiamataWa::rispostaMeta() const
{
    QStringList parti;
    const QString dettaglio = m_dettaglio.trimmed();
    if (!dettaglio.isEmpty())
        parti << dettaglio;
    if (m_codice != 0)
        parti << QStringLiteral("#%1").arg(m_codice);
    return parti.join(QLatin1Char(' '));
}

} // namespace vl::conversations
