#pragma once
// The invoice template as the dialog works on it: what the back end answered (the saved
// template and the regimes and headings offered per country) and the values being edited,
// with the rules of each choice and the body that is saved. No widgets here.
//
//   const auto risposta = InvoiceTemplateRisposta::daRisposta(answer);
//   auto valori = InvoiceTemplateValori::daRisposta(risposta, state.templateCountry);
//   valori.scegliPaese(QStringLiteral("de"), risposta);
//   co_await invoices.saveInvoiceTemplate(valori.body());

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::finance {

struct InvoiceTemplateRisposta {
    nlohmann::ordered_json templ = nlohmann::ordered_json::object();
    nlohmann::ordered_json fiscalRegimes = nlohmann::ordered_json::object();
    nlohmann::ordered_json documentHeaders = nlohmann::ordered_json::object();

    // Each part an empty object when missing or not an object.
    static InvoiceTemplateRisposta daRisposta(const nlohmann::ordered_json& answer);

    // The regime entries {"code", "label", "text"} of a country; an empty list when none.
    nlohmann::ordered_json regimesFor(const QString& country) const;
    // The heading entries {"code", "label", "header", "value_note", "max_amount_eur"}.
    nlohmann::ordered_json headersFor(const QString& country) const;
};

// The "max_amount_eur" of the heading with that code when it is a number; none for an empty
// code, a code not in the list or a value that is not a number.
std::optional<double> documentLimit(const nlohmann::ordered_json& headings, const QString& code);

// The picture of a stored logo: a leading "data:image/<word>;base64," is dropped and the rest
// decoded as Base64; empty when it does not decode.
QByteArray logoPreviewBytes(const QString& logo);

// The text of a JSON entry's value ("" when missing or null; numbers and flags as written).
QString invoiceTemplateText(const nlohmann::ordered_json& object, const char* key);

struct InvoiceTemplateValori {
    QString country = QStringLiteral("it");
    // None: there was no logo and none was picked (the body leaves "logo" out). The empty
    // text: the user removed it.
    std::optional<QString> logo{};
    QByteArray logoPreview{};
    QString businessName, address, vatNumber, taxCode, email, phone;
    QString defaultVatRate, footerNote;
    QString invoiceNumberStart = QStringLiteral("1");
    QString fiscalRegime, fiscalNote;
    QString documentHeader, documentHeaderText, documentValueNote;

    // The values of the loaded template; its country, else `statusCountry`, and "it" when that
    // is not one of the invoice countries.
    static InvoiceTemplateValori daRisposta(const InvoiceTemplateRisposta& risposta, const QString& statusCountry);

    bool haLogo() const { return logo.has_value() && !logo->isEmpty(); }

    // A regime or heading the new country does not offer is dropped (the heading with its two
    // texts; the fiscal note stays).
    void scegliPaese(const QString& code, const InvoiceTemplateRisposta& risposta);
    // The regime's "text" replaces the fiscal note ("" for none or a missing text).
    void scegliRegime(const QString& code, const InvoiceTemplateRisposta& risposta);
    // The heading's "header" and "value_note" replace the two heading texts.
    void scegliHeading(const QString& code, const InvoiceTemplateRisposta& risposta);
    // A picked picture: the logo becomes its data URL ("image/png" when no media type).
    void usaLogo(const QByteArray& bytes, const QString& mediaType);
    void togliLogo();

    // Business name, address and VAT number, trimmed, are all filled in.
    bool completo() const;
    // The body of the save, keys in the order the back end documents.
    nlohmann::ordered_json body() const;
};

} // namespace vl::finance
