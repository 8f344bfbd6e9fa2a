#include "vl_studio/core/api/esito_con_motivo.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vl {

namespace {

using Json = nlohmann::ordered_json;

const Json* campo(const Json& answer, const char* key)
{
    if (!answer.is_object())
        return nullptr;
    const auto found = answer.find(key);
    return found == answer.end() || found->is_null() ? nullptr : &*found;
}

// The value as trimmed text; "" when absent.
QString testoDelCampo(const Json& answer, const char* key)
{
    const Json* value = campo(answer, key);
    if (!value)
        return {};
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>()).trimmed();
    return QString::fromStdString(value->dump()).trimmed();
}

bool vero(const Json& answer, const char* key)
{
    const Json* value = campo(answer, key);
    return value && value->is_boolean() && value->get<bool>();
}

QString testoDi(const Json& item)
{
    return item.is_string() ? QString::fromStdString(item.get<std::string>()) : QString::fromStdString(item.dump());
}

QStringList campiMancanti(const Json& answer)
{
    QStringList fields;
    const Json* list = campo(answer, "document_missing_fields");
    if (list && list->is_array()) {
        for (const Json& item : *list)
            fields << testoDi(item);
    }
    return fields;
}

QString etichettaCampo(const QString& contesto, const QString& codice, const S& texts)
{
    struct Etichetta {
        const char* contesto;
        const char* codice;
        const char* chiave;
    };
    static const Etichetta kEtichette[] = {
        {"template_incomplete", "business_name", "finance.tpl_business_name"},
        {"template_incomplete", "address", "finance.tpl_address"},
        {"template_incomplete", "vat_number", "finance.tpl_vat_number"},
        {"client_data_missing", "client_name", "artist_portal.client_name"},
        {"client_data_missing", "client_doc_or_address", "completion.field_doc_or_address"},
    };
    const QString trimmed = codice.trimmed();
    for (const Etichetta& etichetta : kEtichette) {
        if (contesto == QLatin1String(etichetta.contesto) && trimmed == QLatin1String(etichetta.codice))
            return texts.t(QLatin1String(etichetta.chiave));
    }
    return trimmed;
}

QString etichetteCampi(const QString& contesto, const QStringList& fields, const S& texts)
{
    QStringList labels;
    for (const QString& field : fields)
        labels << etichettaCampo(contesto, field, texts);
    return labels.join(QStringLiteral(", "));
}

} // namespace

bool documentoRestaDaFatturare(const Json& answer)
{
    if (vero(answer, "document_issued") || testoDelCampo(answer, "document_issuer") == QLatin1String("artist"))
        return false;
    if (testoDelCampo(answer, "document_status") == QLatin1String("da_fatturare"))
        return true;
    return testoDelCampo(answer, "document_error") == QLatin1String("client_data_missing");
}

std::optional<QString> motivoDocumentoNonEmesso(const Json& answer)
{
    const QString error = testoDelCampo(answer, "document_error");
    if (vero(answer, "document_issued") || error.isEmpty())
        return std::nullopt;
    const QStringList fields = campiMancanti(answer);
    if (!fields.isEmpty())
        return error + QStringLiteral(" (") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString detail = testoDelCampo(answer, "document_error_detail");
    if (!detail.isEmpty())
        return error + QStringLiteral(" — ") + detail;
    return error;
}

std::optional<QString> fraseDocumentoNonEmesso(const Json& answer, const S& texts)
{
    const std::optional<QString> motivo = motivoDocumentoNonEmesso(answer);
    if (!motivo)
        return std::nullopt;
    const QString error = testoDelCampo(answer, "document_error");
    const QStringList fields = campiMancanti(answer);
    const QString fieldsKey = QStringLiteral("fields");
    if (error == QLatin1String("template_incomplete")) {
        if (testoDelCampo(answer, "document_issuer") == QLatin1String("artist"))
            return texts.t(QStringLiteral("completion.doc_reason_template_artist"));
        if (!fields.isEmpty())
            return texts.t(QStringLiteral("completion.doc_reason_template"),
                           {{fieldsKey, etichetteCampi(error, fields, texts)}});
        return texts.t(QStringLiteral("completion.doc_reason_template_bare"));
    }
    if (error == QLatin1String("artist_issues_receipt"))
        return texts.t(QStringLiteral("completion.doc_reason_artist"));
    if (error == QLatin1String("client_data_missing")) {
        if (!fields.isEmpty())
            return texts.t(QStringLiteral("completion.doc_reason_client_data"),
                           {{fieldsKey, etichetteCampi(error, fields, texts)}});
        return texts.t(QStringLiteral("completion.doc_reason_client_data_bare"));
    }
    if (error == QLatin1String("issue_failed")) {
        const QString detail = testoDelCampo(answer, "document_error_detail");
        const QString frase = texts.t(QStringLiteral("completion.doc_reason_failed"));
        return detail.isEmpty() ? frase : frase + QStringLiteral(" — ") + detail;
    }
    return motivo;
}

qint64 eventiNonRiassegnati(const Json& answer)
{
    const Json* value = campo(answer, "gcal_events_failed");
    if (!value)
        return 0;
    if (value->is_number_integer()) {
        if (value->is_number_unsigned())
            return static_cast<qint64>(std::min<std::uint64_t>(value->get<std::uint64_t>(), kMassimoEventiNonRiassegnati));
        return std::clamp<qint64>(value->get<std::int64_t>(), 0, kMassimoEventiNonRiassegnati);
    }
    if (value->is_number_float()) {
        const double number = std::trunc(value->get<double>());
        if (std::isnan(number) || number <= 0)
            return 0;
        return number >= static_cast<double>(kMassimoEventiNonRiassegnati) ? kMassimoEventiNonRiassegnati
                                                                            : static_cast<qint64>(number);
    }
    bool ok = false;
    const qint64 parsed = testoDi(*value).trimmed().toLongLong(&ok);
    return ok && parsed >= 0 ? parsed : 0;
}

} // namespace vl
