#include "invoice_template_back_end.h"

#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/features/finance/providers/finance_invoices_notifier.h"
#include "vl_studio/features/finance/widgets/invoices/invoice_template_dialog.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "platform/ui/pill_notice.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace invoice_template_dialog_test {

namespace {

using Json = nlohmann::ordered_json;
using invoice_template_back_end::TemplateBackEnd;

const char* const kModello = R"({
  "template": {"country": "it", "business_name": "Ink Lab", "address": "Via Roma 1", "vat_number": "IT123",
               "tax_code": "RSSMRA", "email": "ink@example.com", "phone": "+39 02 1", "default_vat_rate": 22,
               "footer_note": "Grazie", "invoice_number_start": 7, "fiscal_regime": "forf",
               "fiscal_note": "Art. 1", "document_header": "ric", "document_header_text": "RICEVUTA",
               "document_value_note": "Non fiscale", "logo": "https://cdn.example.com/logo.png"},
  "fiscal_regimes": {"it": [{"code": "forf", "label": "Forfettario", "text": "Regime forfettario"},
                            {"code": "ord", "label": "Ordinario", "text": "Regime ordinario"}],
                     "de": [{"code": "kl", "label": "Kleinunternehmer", "text": "§ 19 UStG"}]},
  "document_headers": {"it": [{"code": "ric", "label": "Ricevuta", "header": "RICEVUTA", "max_amount_eur": 5000}],
                       "de": [{"code": "q", "label": "Quittung", "header": "QUITTUNG", "value_note": "Ohne MwSt",
                               "max_amount_eur": "viel"}]},
  "complete": true, "country": "it"
})";

class InvoiceTemplateDialogTest : public veltest::DialoghiTest {
protected:
    void SetUp() override
    {
        DialoghiTest::SetUp();
        vl::PortaAvvisi::nascondi();
        m_cartellaPrima = vl::S::assetsFolder();
        m_linguaPrima = vl::S::current().language();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        container = back.contenitore();
    }

    // The tests after these find the texts they started with.
    void TearDown() override
    {
        vl::PortaAvvisi::nascondi();
        vl::S::setAssetsFolder(m_cartellaPrima);
        veltest::waitOrThrow(vl::S::load(m_linguaPrima));
        DialoghiTest::TearDown();
    }

    std::shared_ptr<veltest::Esito<bool>> apri()
    {
        auto run = avviaVuoto(vl::finance::showFinanceInvoiceTemplateDialog(root(), *container));
        EXPECT_NE(waitFor(QStringLiteral("fattura_modello")), nullptr);
        return run;
    }

    QString testo(const char* key) const
    {
        const QString name = QStringLiteral("fattura_modello_") + QLatin1String(key);
        if (auto* riga = find<QLineEdit>(name))
            return riga->text();
        if (auto* righe = find<QPlainTextEdit>(name))
            return righe->toPlainText();
        ADD_FAILURE() << "no field " << key;
        return {};
    }

    void scrivi(const char* key, const QString& text)
    {
        auto* riga = find<QLineEdit>(QStringLiteral("fattura_modello_") + QLatin1String(key));
        ASSERT_NE(riga, nullptr) << key;
        riga->selectAll();
        QTest::keyClicks(riga, text);
        if (text.isEmpty())
            QTest::keyClick(riga, Qt::Key_Delete);
    }

    void scegli(const char* menu, const QString& code)
    {
        auto* combo = find<QComboBox>(QStringLiteral("fattura_modello_") + QLatin1String(menu));
        ASSERT_NE(combo, nullptr) << menu;
        const int index = combo->findData(code);
        ASSERT_GE(index, 0) << code.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    QStringList voci(const char* menu) const
    {
        QStringList codes;
        auto* combo = find<QComboBox>(QStringLiteral("fattura_modello_") + QLatin1String(menu));
        for (int i = 0; combo && i < combo->count(); ++i)
            codes << combo->itemData(i).toString();
        return codes;
    }

    QString etichetta(const char* key) const
    {
        auto* label = find<vl::VelTesto>(QStringLiteral("fattura_modello_etichetta_") + QLatin1String(key));
        return label ? label->text() : QString();
    }

    static QString avviso()
    {
        velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
        auto* label = pill ? pill->findChild<QLabel*>(QStringLiteral("vel_pill_text")) : nullptr;
        // The pill breaks long texts over lines.
        return label ? label->text().simplified() : QString();
    }

    void salvaEAspetta(const std::shared_ptr<veltest::Esito<bool>>& run)
    {
        click(QStringLiteral("vel_modulo_conferma"));
        ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    }

    TemplateBackEnd back;
    std::unique_ptr<velplat::ProviderContainer> container;

private:
    QString m_cartellaPrima;
    QString m_linguaPrima;
};

TEST_F(InvoiceTemplateDialogTest, LoadingFillsTheFieldsAndMenus)
{
    back.rispondiGet(200, kModello);
    auto run = apri();
    EXPECT_EQ(testo("business_name"), QStringLiteral("Ink Lab"));
    EXPECT_EQ(testo("vat_number"), QStringLiteral("IT123"));
    EXPECT_EQ(testo("default_vat_rate"), QStringLiteral("22"));
    EXPECT_EQ(testo("invoice_number_start"), QStringLiteral("7"));
    EXPECT_EQ(testo("footer_note"), QStringLiteral("Grazie"));
    EXPECT_EQ(testo("document_value_note"), QStringLiteral("Non fiscale"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("fattura_modello_paese"))->currentData().toString(), QStringLiteral("it"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("fattura_modello_regime"))->currentData().toString(), QStringLiteral("forf"));
    EXPECT_EQ(voci("regime"), (QStringList{"", "forf", "ord"}));
    EXPECT_EQ(etichetta("vat_number"), QStringLiteral("Partita IVA *"));
    EXPECT_EQ(etichetta("tax_code"), QStringLiteral("Codice fiscale"));
    // A stored logo that is no picture still counts: "change" and "remove" are offered.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("fattura_modello_logo_scegli"))->text(), QStringLiteral("Change logo"));
    EXPECT_TRUE(find(QStringLiteral("fattura_modello_logo_togli"))->isVisible());
    auto* limite = find<vl::VelTesto>(QStringLiteral("fattura_modello_limite"));
    EXPECT_TRUE(limite->isVisible());
    EXPECT_TRUE(limite->text().contains(QStringLiteral("5000"))) << limite->text().toStdString();
    click(QStringLiteral("vel_modulo_annulla"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(back.richieste("POST"), 0);
}

TEST_F(InvoiceTemplateDialogTest, AFailedLoadOpensEmptyWithTheStatusCountryAndNoMessage)
{
    back.rispondiGet(200, R"({"complete": false, "country": "fr"})");
    veltest::waitOrThrow(container->readNotifier(vl::finance::financeInvoicesProvider).refreshTemplateStatus());
    back.rispondiGet(500, R"({"error": "boom"})");
    auto run = apri();
    EXPECT_EQ(testo("business_name"), QString());
    EXPECT_EQ(testo("invoice_number_start"), QStringLiteral("1"));
    EXPECT_EQ(etichetta("vat_number"), QStringLiteral("N° TVA intracommunautaire *"));
    EXPECT_EQ(voci("regime"), QStringList{""});
    EXPECT_EQ(voci("heading"), QStringList{""});
    EXPECT_EQ(vl::PortaAvvisi::corrente(), nullptr);
    click(QStringLiteral("vel_modulo_annulla"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
}

TEST_F(InvoiceTemplateDialogTest, SwitchingCountryChangesLabelsMenusAndDropsWhatItDoesNotOffer)
{
    back.rispondiGet(200, kModello);
    auto run = apri();
    scegli("paese", QStringLiteral("de"));
    EXPECT_EQ(etichetta("vat_number"), QStringLiteral("USt-IdNr. *"));
    EXPECT_EQ(etichetta("tax_code"), QStringLiteral("Steuer-Nr."));
    EXPECT_EQ(voci("regime"), (QStringList{"", "kl"}));
    EXPECT_EQ(voci("heading"), (QStringList{"", "q"}));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("fattura_modello_regime"))->currentIndex(), 0);
    EXPECT_EQ(testo("fiscal_note"), QStringLiteral("Art. 1"));
    EXPECT_EQ(testo("document_header_text"), QString());
    EXPECT_EQ(testo("document_value_note"), QString());
    EXPECT_FALSE(find(QStringLiteral("fattura_modello_limite"))->isVisible());

    scegli("heading", QStringLiteral("q"));
    EXPECT_EQ(testo("document_header_text"), QStringLiteral("QUITTUNG"));
    EXPECT_EQ(testo("document_value_note"), QStringLiteral("Ohne MwSt"));
    // A limit that is not a number shows no line.
    EXPECT_FALSE(find(QStringLiteral("fattura_modello_limite"))->isVisible());
    scegli("regime", QStringLiteral("kl"));
    EXPECT_EQ(testo("fiscal_note"), QStringLiteral("§ 19 UStG"));
    click(QStringLiteral("vel_modulo_annulla"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
    EXPECT_EQ(back.richieste("POST"), 0);
}

TEST_F(InvoiceTemplateDialogTest, SavingSendsTheBodyRefreshesTheStatusAndTellsTheUser)
{
    back.rispondiGet(200, kModello);
    auto run = apri();
    scrivi("default_vat_rate", QStringLiteral("22,5"));
    scrivi("invoice_number_start", QStringLiteral("10.5"));
    scrivi("email", QStringLiteral("  nuovo@example.com "));
    scegli("paese", QStringLiteral("de"));
    salvaEAspetta(run);
    const Json body = back.ultimoPost();
    EXPECT_EQ(body, Json::parse(R"({"country": "de", "business_name": "Ink Lab", "address": "Via Roma 1",
        "vat_number": "IT123", "tax_code": "RSSMRA", "email": "nuovo@example.com", "phone": "+39 02 1",
        "default_vat_rate": 22.5, "footer_note": "Grazie", "invoice_number_start": 1, "fiscal_regime": "",
        "fiscal_note": "Art. 1", "document_header": "", "document_header_text": "", "document_value_note": "",
        "logo": "https://cdn.example.com/logo.png"})"));
    // The load, the notifier's reload after the save and the dialog's own reload.
    EXPECT_EQ(back.richieste("GET"), 3);
    EXPECT_TRUE(container->read(vl::finance::financeInvoicesProvider).templateComplete);
    EXPECT_EQ(avviso(), QStringLiteral("Template saved"));
    EXPECT_FALSE(vl::PortaAvvisi::corrente()->isError());
}

TEST_F(InvoiceTemplateDialogTest, RemovingTheLogoSendsItEmpty)
{
    back.rispondiGet(200, kModello);
    auto run = apri();
    click(QStringLiteral("fattura_modello_logo_togli"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("fattura_modello_logo_scegli"))->text(), QStringLiteral("Add logo"));
    EXPECT_FALSE(find(QStringLiteral("fattura_modello_logo_togli"))->isVisible());
    salvaEAspetta(run);
    EXPECT_EQ(back.ultimoPost()["logo"], "");
}

TEST_F(InvoiceTemplateDialogTest, MissingRequiredFieldsKeepTheDialogAndSendNothing)
{
    back.rispondiGet(200, kModello);
    auto run = apri();
    for (const char* key : {"vat_number", "business_name", "address"}) {
        SCOPED_TRACE(key);
        const QString prima = testo(key);
        scrivi(key, QStringLiteral("   "));
        click(QStringLiteral("vel_modulo_conferma"));
        ASSERT_TRUE(veltest::waitUntil([] { return vl::PortaAvvisi::corrente() != nullptr; }));
        EXPECT_EQ(avviso(), QStringLiteral("Fill in the business name, address and VAT number."));
        EXPECT_FALSE(run->done);
        EXPECT_EQ(back.richieste("POST"), 0);
        vl::PortaAvvisi::nascondi();
        scrivi(key, prima);
    }
    click(QStringLiteral("vel_modulo_annulla"));
    ASSERT_TRUE(veltest::waitUntil([&] { return run->done; }));
}

TEST_F(InvoiceTemplateDialogTest, AFailedSaveKeepsTheDialogAndWhatWasTyped)
{
    back.rispondiGet(200, kModello);
    back.rispondiPost(500, R"({"error": "server_error"})");
    auto run = apri();
    scrivi("phone", QStringLiteral("+39 333 1234567"));
    click(QStringLiteral("vel_modulo_conferma"));
    ASSERT_TRUE(veltest::waitUntil([] { return vl::PortaAvvisi::corrente() != nullptr; }));
    EXPECT_TRUE(avviso().startsWith(QStringLiteral("Error: "))) << avviso().toStdString();
    EXPECT_FALSE(run->done);
    EXPECT_EQ(testo("phone"), QStringLiteral("+39 333 1234567"));
    EXPECT_EQ(back.richieste("POST"), 1);
    // The status is not reloaded after a failed save.
    EXPECT_EQ(back.richieste("GET"), 1);

    // Trying again once the back end is back saves what was typed.
    back.rispondiPost(200, "{}");
    vl::PortaAvvisi::nascondi();
    salvaEAspetta(run);
    EXPECT_EQ(back.ultimoPost()["phone"], "+39 333 1234567");
    EXPECT_EQ(avviso(), QStringLiteral("Template saved"));
}

} // namespace

} // namespace invoice_template_dialog_test
