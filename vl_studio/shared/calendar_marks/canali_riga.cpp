#include "vl_studio/shared/calendar_marks/canali_riga.h"

namespace vl {

namespace {

// A member in text form, trimmed; nothing when missing, null or empty.
std::optional<QString> testo(const nlohmann::ordered_json& row, const char* key)
{
    if (!row.is_object())
        return std::nullopt;
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return std::nullopt;
    const QString text = found->is_string() ? QString::fromStdString(found->get<std::string>())
                                            : QString::fromStdString(found->dump());
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

TipoRigaCalendario tipoRigaCalendarioDa(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).trimmed().toLower();
    if (t == QLatin1String("cash_pickup"))
        return TipoRigaCalendario::ritiroAcconto;
    if (t == QLatin1String("personal"))
        return TipoRigaCalendario::personale;
    if (t == QLatin1String("block"))
        return TipoRigaCalendario::blocco;
    return TipoRigaCalendario::appuntamento;
}

CanaliRiga CanaliRiga::dallaRiga(const nlohmann::ordered_json& row, const std::optional<QString>& ownStudioId)
{
    CanaliRiga r;
    const QString hostId = testo(row, "host_studio_id").value_or(QString());
    const QString ownId = ownStudioId.value_or(QString()).trimmed();
    if (hostId.isEmpty())
        r.ownership = ownId.isEmpty() ? ProprietaRiga::ignota : ProprietaRiga::mio;
    else if (ownId.isEmpty())
        r.ownership = ProprietaRiga::ignota;
    else
        r.ownership = hostId == ownId ? ProprietaRiga::mio : ProprietaRiga::host;
    r.kind = tipoRigaCalendarioDa(testo(row, "kind"));
    if (!hostId.isEmpty())
        r.hostStudioId = hostId;
    r.hostStudioName = testo(row, "host_studio_name");
    r.partyId = testo(row, "party_id");
    r.partyRole = testo(row, "party_role");
    r.deposit = AccontoVista::dallaRiga(row);
    return r;
}

} // namespace vl
