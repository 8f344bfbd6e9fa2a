#include "vl_studio/features/finance/widgets/invoices/invoice_template_valori.h"

#include "vl_studio/features/finance/widgets/invoices/finance_invoice_countries.h"

#include <QRegularExpression>

#include <cmath>

namespace vl::finance {

using Json = nlohmann::ordered_json;

namespace {

Json oggettoDi(const Json& answer, const char* key)
{
    if (answer.is_object()) {
        const auto it = answer.find(key);
        if (it != answer.end() && it->is_object())
            return *it;
    }
    return Json::object();
}

Json listaDi(const Json& perCountry, const QString& country)
{
    const auto it = perCountry.find(country.toStdString());
    if (it == perCountry.end() || !it->is_array())
        return Json::array();
    return *it;
}

// The entry of `entries` whose "code" is `code`, or none.
const Json* voceConCodice(const Json& entries, const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    for (const Json& entry : entries) {
        if (entry.is_object() && invoiceTemplateText(entry, "code") == code)
            return &entry;
    }
    return nullptr;
}

QString testoNumero(const Json& value)
{
    if (value.is_number_integer())
        return QString::number(value.get<long long>());
    if (value.is_number_float())
        return QString::number(value.get<double>(), 'g', 15);
    return {};
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

QString invoiceTemplateText(const Json& object, const char* key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number())
        return testoNumero(*it);
    return QString::fromStdString(it->dump());
}

InvoiceTemplateRisposta InvoiceTemplateRisposta::daRisposta(const Json& answer)
{
    InvoiceTemplateRisposta made;
    made.templ = oggettoDi(answer, "template");
    made.fiscalRegimes = oggettoDi(answer, "fiscal_regimes");
    made.documentHeaders = oggettoDi(answer, "document_headers");
    return made;
}

Json InvoiceTemplateRisposta::regimesFor(const QString& country) const
{
    return listaDi(fiscalRegimes, country);
}

Json InvoiceTemplateRisposta::headersFor(const QString& country) const
{
    return listaDi(documentHeaders, country);
}

std::optional<double> documentLimit(const Json& headings, const QString& code)
{
    const Json* entry = voceConCodice(headings, code);
    if (!entry)
        return std::nullopt;
    const auto it = entry->find("max_amount_eur");
    if (it == entry->end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

QByteArray logoPreviewBytes(const QString& logo)
{
    static const QRegularExpression prefisso(QStringLiteral("^data:image/\\w+;base64,"));
    QString resto = logo;
    resto.remove(prefisso);
    const auto decoded = QByteArray::fromBase64Encoding(resto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || resto.isEmpty())
        return {};
    return *decoded;
}

InvoiceTemplateValori InvoiceTemplateValori::daRisposta(const InvoiceTemplateRisposta& risposta,
                                                         const QString& statusCountry)
{
    const Json& t = risposta.templ;
    InvoiceTemplateValori v;
    const QString daModello = invoiceTemplateText(t, "country");
    const QString paese = t.contains("country") && !t["country"].is_null() ? daModello : statusCountry;
    v.country = isFinanceInvoiceCountry(paese) ? paese : QStringLiteral("it");
    const QString logo = invoiceTemplateText(t, "logo");
    if (!logo.isEmpty()) {
        v.logo = logo;
        v.logoPreview = logoPreviewBytes(logo);
    }
    v.businessName = invoiceTemplateText(t, "business_name");
    v.address = invoiceTemplateText(t, "address");
    v.vatNumber = invoiceTemplateText(t, "vat_number");
    v.taxCode = invoiceTemplateText(t, "tax_code");
    v.email = invoiceTemplateText(t, "email");
    v.phone = invoiceTemplateText(t, "phone");
    v.footerNote = invoiceTemplateText(t, "footer_note");
    v.fiscalNote = invoiceTemplateText(t, "fiscal_note");
    v.documentHeaderText = invoiceTemplateText(t, "document_header_text");
    v.documentValueNote = invoiceTemplateText(t, "document_value_note");
    v.defaultVatRate = invoiceTemplateText(t, "default_vat_rate");
    const bool conInizio = t.contains("invoice_number_start") && !t["invoice_number_start"].is_null();
    v.invoiceNumberStart = conInizio ? invoiceTemplateText(t, "invoice_number_start") : QStringLiteral("1");
    v.fiscalRegime = invoiceTemplateText(t, "fiscal_regime");
    v.documentHeader = invoiceTemplateText(t, "document_header");
    return v;
}

void InvoiceTemplateValori::scegliPaese(const QString& code, const InvoiceTemplateRisposta& risposta)
{
    if (code.isEmpty())
        return;
    country = code;
    if (!voceConCodice(risposta.regimesFor(country), fiscalRegime))
        fiscalRegime.clear();
    if (!voceConCodice(risposta.headersFor(country), documentHeader)) {
        documentHeader.clear();
        documentHeaderText.clear();
        documentValueNote.clear();
    }
}

void InvoiceTemplateValori::scegliRegime(const QString& code, const InvoiceTemplateRisposta& risposta)
{
    fiscalRegime = code;
    const Json regimes = risposta.regimesFor(country);
    const Json* entry = voceConCodice(regimes, code);
    fiscalNote = entry ? invoiceTemplateText(*entry, "text") : QString();
}

void InvoiceTemplateValori::scegliHeading(const QString& code, const InvoiceTemplateRisposta& risposta)
{
    documentHeader = code;
    const Json headings = risposta.headersFor(country);
    const Json* entry = voceConCodice(headings, code);
    documentHeaderText = entry ? invoiceTemplateText(*entry, "header") : QString();
    documentValueNote = entry ? invoiceTemplateText(*entry, "value_note") : QString();
}

void InvoiceTemplateValori::usaLogo(const QByteArray& bytes, const QString& mediaType)
{
    const QString tipo = mediaType.isEmpty() ? QStringLiteral("image/png") : mediaType;
    logo = QStringLiteral("data:") + tipo + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
    logoPreview = bytes;
}

void InvoiceTemplateValori::togliLogo()
{
    logo = QString();
    logoPreview.clear();
}

bool InvoiceTemplateValori::completo() const
{
    return !businessName.trimmed().isEmpty() && !address.trimmed().isEmpty() && !vatNumber.trimmed().isEmpty();
}

Json InvoiceTemplateValori::body() const
{
    bool ok = false;
    double vat = QString(defaultVatRate.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(vat))
        vat = 0;
    int start = invoiceNumberStart.trimmed().toInt(&ok);
    if (!ok)
        start = 1;
    Json body = Json::object();
    body["country"] = utf8(country);
    body["business_name"] = utf8(businessName.trimmed());
    body["address"] = utf8(address.trimmed());
    body["vat_number"] = utf8(vatNumber.trimmed());
    body["tax_code"] = utf8(taxCode.trimmed());
    body["email"] = utf8(email.trimmed());
    body["phone"] = utf8(phone.trimmed());
    body["default_vat_rate"] = vat;
    body["footer_note"] = utf8(footerNote.trimmed());
    body["invoice_number_start"] = start;
    body["fiscal_regime"] = utf8(fiscalRegime);
    body["fiscal_note"] = utf8(fiscalNote.trimmed());
    body["document_header"] = utf8(documentHeader);
    body["document_header_text"] = utf8(documentHeaderText.trimmed());
    body["document_value_note"] = utf8(documentValueNote.trimmed());
    if (logo)
        body["logo"] = utf8(*logo);
    return body;
}

} // namespace vl::finance
