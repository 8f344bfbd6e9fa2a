#include "vl_studio/features/finance/widgets/invoices/finance_invoice_countries.h"
#include "vl_studio/features/finance/widgets/invoices/invoice_template_valori.h"

#include <gtest/gtest.h>

namespace invoice_template_valori_test {

namespace {

using Json = nlohmann::ordered_json;

// A country "it" offering one regime and two headings (one with a limit), "de" offering only
// the regime "kl".
const Json kRisposta = Json::parse(R"({
  "template": {"country": "it", "business_name": "Ink", "fiscal_regime": "forf", "document_header": "ric",
               "document_header_text": "Ricevuta", "document_value_note": "Nota", "fiscal_note": "Art. 1"},
  "fiscal_regimes": {"it": [{"code": "forf", "label": "Forfettario", "text": "Regime forfettario"}],
                     "de": [{"code": "kl", "label": "Kleinunternehmer", "text": "§ 19 UStG"}]},
  "document_headers": {"it": [{"code": "ric", "label": "Ricevuta", "header": "RICEVUTA", "value_note": "Non fiscale",
                               "max_amount_eur": 5000},
                              {"code": "fat", "label": "Fattura", "header": "FATTURA", "max_amount_eur": "5000"}]}
})");

TEST(InvoiceCountries, MetaFallsBackToItalyAndLabelsFollowTheCountry)
{
    const struct {
        const char* code;
        const char* expectedCode;
        const char* vat;
        const char* tax;
    } cases[] = {{"it", "it", "Partita IVA", "Codice fiscale"}, {"es", "es", "NIF / NIE", "DNI / NIE"},
                 {"de", "de", "USt-IdNr.", "Steuer-Nr."},       {"en", "en", "VAT number", "Tax ID"},
                 {"fr", "fr", "N° TVA intracommunautaire", "SIRET"}, {"pt", "pt", "NIPC", "NIF"},
                 {"us", "it", "Partita IVA", "Codice fiscale"}, {"", "it", "Partita IVA", "Codice fiscale"},
                 {"IT", "it", "Partita IVA", "Codice fiscale"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(vl::finance::financeCountryMeta(code).code, QString::fromUtf8(c.expectedCode));
        EXPECT_EQ(vl::finance::financeTaxLabelsFor(code).vatNumber, QString::fromUtf8(c.vat));
        EXPECT_EQ(vl::finance::financeTaxLabelsFor(code).taxNumber, QString::fromUtf8(c.tax));
    }
}

TEST(InvoiceCountries, MenuOrderAndLabel)
{
    QStringList codes;
    for (const vl::finance::FinanceInvoiceCountry& paese : vl::finance::financeInvoiceCountries())
        codes << paese.code;
    EXPECT_EQ(codes, (QStringList{"it", "es", "de", "en", "fr", "pt"}));
    EXPECT_EQ(vl::finance::vocePaese(vl::finance::financeCountryMeta(QStringLiteral("es"))), QStringLiteral("🇪🇸  España"));
}

TEST(InvoiceTemplateLimit, OnlyANumberOfAKnownHeadingIsALimit)
{
    const Json headings = kRisposta["document_headers"]["it"];
    const struct {
        const char* code;
        std::optional<double> limit;
    } cases[] = {{"ric", 5000.0}, {"fat", std::nullopt}, {"", std::nullopt}, {"xyz", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(vl::finance::documentLimit(headings, QString::fromUtf8(c.code)), c.limit);
    }
    EXPECT_EQ(vl::finance::documentLimit(Json::array({{{"code", "x"}}}), QStringLiteral("x")), std::nullopt);
}

TEST(InvoiceTemplateAnswer, MissingPartsAreEmptyAndUnknownCountriesHaveNoLists)
{
    const auto vuota = vl::finance::InvoiceTemplateRisposta::daRisposta(Json::parse(R"({"template": [1], "complete": true})"));
    EXPECT_TRUE(vuota.templ.is_object() && vuota.templ.empty());
    EXPECT_TRUE(vuota.regimesFor(QStringLiteral("it")).empty());
    const auto piena = vl::finance::InvoiceTemplateRisposta::daRisposta(kRisposta);
    EXPECT_EQ(piena.regimesFor(QStringLiteral("de")).size(), 1u);
    EXPECT_EQ(piena.headersFor(QStringLiteral("it")).size(), 2u);
    EXPECT_TRUE(piena.headersFor(QStringLiteral("fr")).empty());
}

TEST(InvoiceTemplateValues, CountryComesFromTemplateThenStatusAndFallsBackToItaly)
{
    const struct {
        const char* name;
        Json templ;
        const char* status;
        const char* expected;
    } cases[] = {{"template", Json{{"country", "de"}}, "fr", "de"},
                 {"status when missing", Json::object(), "fr", "fr"},
                 {"unknown in template", Json{{"country", "us"}}, "fr", "it"},
                 {"unknown status", Json::object(), "xx", "it"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto risposta = vl::finance::InvoiceTemplateRisposta::daRisposta(Json{{"template", c.templ}});
        EXPECT_EQ(vl::finance::InvoiceTemplateValori::daRisposta(risposta, QString::fromUtf8(c.status)).country,
                  QString::fromUtf8(c.expected));
    }
}

TEST(InvoiceTemplateValues, NumbersAreWrittenAsTextAndStartDefaultsToOne)
{
    const auto con = vl::finance::InvoiceTemplateValori::daRisposta(
        vl::finance::InvoiceTemplateRisposta::daRisposta(Json::parse(R"({"template": {"default_vat_rate": 22.5,
            "invoice_number_start": 40}})")),
        QStringLiteral("it"));
    EXPECT_EQ(con.defaultVatRate, QStringLiteral("22.5"));
    EXPECT_EQ(con.invoiceNumberStart, QStringLiteral("40"));
    const auto senza = vl::finance::InvoiceTemplateValori::daRisposta({}, QStringLiteral("it"));
    EXPECT_EQ(senza.defaultVatRate, QString());
    EXPECT_EQ(senza.invoiceNumberStart, QStringLiteral("1"));
}

TEST(InvoiceTemplateValues, BodyParsesTheTypedNumbers)
{
    const struct {
        const char* vat;
        double sentVat;
        const char* start;
        int sentStart;
    } cases[] = {{" 22,5 ", 22.5, " 10 ", 10}, {"abc", 0, "10.5", 1}, {"", 0, "dieci", 1}, {"4.0", 4, "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vat);
        vl::finance::InvoiceTemplateValori valori;
        valori.defaultVatRate = QString::fromUtf8(c.vat);
        valori.invoiceNumberStart = QString::fromUtf8(c.start);
        const Json body = valori.body();
        ASSERT_TRUE(body["default_vat_rate"].is_number());
        EXPECT_DOUBLE_EQ(body["default_vat_rate"].get<double>(), c.sentVat);
        ASSERT_TRUE(body["invoice_number_start"].is_number_integer());
        EXPECT_EQ(body["invoice_number_start"].get<int>(), c.sentStart);
    }
}

TEST(InvoiceTemplateValues, BodyKeysInOrderTrimmedAndLogoOnlyWhenThereIsOne)
{
    vl::finance::InvoiceTemplateValori valori;
    valori.businessName = QStringLiteral("  Ink Lab ");
    valori.taxCode = QStringLiteral("   ");
    Json body = valori.body();
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"country", "business_name", "address", "vat_number", "tax_code", "email",
                                              "phone", "default_vat_rate", "footer_note", "invoice_number_start",
                                              "fiscal_regime", "fiscal_note", "document_header",
                                              "document_header_text", "document_value_note"}));
    EXPECT_EQ(body["business_name"], "Ink Lab");
    EXPECT_EQ(body["tax_code"], "");
    valori.togliLogo();
    EXPECT_EQ(valori.body()["logo"], "");
    valori.usaLogo(QByteArray("\x89PNG", 4), QString());
    EXPECT_EQ(valori.body()["logo"], "data:image/png;base64,iVBORw==");
    EXPECT_EQ(valori.logoPreview, QByteArray("\x89PNG", 4));
}

TEST(InvoiceTemplateValues, AStoredLogoThatIsNoDataUrlIsKeptWithoutPreview)
{
    const struct {
        const char* logo;
        QByteArray preview;
    } cases[] = {{"https://cdn.example.com/logo.png", {}},
                 {"data:image/png;base64,iVBORw==", QByteArray("\x89PNG", 4)},
                 {"data:image/png;base64,***", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logo);
        const auto risposta = vl::finance::InvoiceTemplateRisposta::daRisposta(Json{{"template", {{"logo", c.logo}}}});
        const auto valori = vl::finance::InvoiceTemplateValori::daRisposta(risposta, QStringLiteral("it"));
        EXPECT_TRUE(valori.haLogo());
        EXPECT_EQ(valori.logoPreview, c.preview);
        EXPECT_EQ(valori.body()["logo"], c.logo);
    }
    const auto vuoto = vl::finance::InvoiceTemplateValori::daRisposta(
        vl::finance::InvoiceTemplateRisposta::daRisposta(Json{{"template", {{"logo", ""}}}}), QStringLiteral("it"));
    EXPECT_FALSE(vuoto.haLogo());
    EXPECT_FALSE(vuoto.body().contains("logo"));
}

TEST(InvoiceTemplateValues, ChangingCountryDropsWhatTheNewCountryDoesNotOffer)
{
    const auto risposta = vl::finance::InvoiceTemplateRisposta::daRisposta(kRisposta);
    auto valori = vl::finance::InvoiceTemplateValori::daRisposta(risposta, QStringLiteral("it"));
    ASSERT_EQ(valori.fiscalRegime, QStringLiteral("forf"));
    valori.scegliPaese(QStringLiteral("de"), risposta);
    EXPECT_EQ(valori.country, QStringLiteral("de"));
    EXPECT_EQ(valori.fiscalRegime, QString());
    EXPECT_EQ(valori.fiscalNote, QStringLiteral("Art. 1"));
    EXPECT_EQ(valori.documentHeader, QString());
    EXPECT_EQ(valori.documentHeaderText, QString());
    EXPECT_EQ(valori.documentValueNote, QString());
    valori.scegliPaese(QString(), risposta);
    EXPECT_EQ(valori.country, QStringLiteral("de"));
}

TEST(InvoiceTemplateValues, ChoosingARegimeOrHeadingReplacesItsTexts)
{
    const auto risposta = vl::finance::InvoiceTemplateRisposta::daRisposta(kRisposta);
    auto valori = vl::finance::InvoiceTemplateValori::daRisposta(risposta, QStringLiteral("it"));
    valori.scegliHeading(QStringLiteral("fat"), risposta);
    EXPECT_EQ(valori.documentHeaderText, QStringLiteral("FATTURA"));
    EXPECT_EQ(valori.documentValueNote, QString());
    valori.scegliRegime(QString(), risposta);
    EXPECT_EQ(valori.fiscalRegime, QString());
    EXPECT_EQ(valori.fiscalNote, QString());
    valori.scegliRegime(QStringLiteral("forf"), risposta);
    EXPECT_EQ(valori.fiscalNote, QStringLiteral("Regime forfettario"));
}

} // namespace

} // namespace invoice_template_valori_test
