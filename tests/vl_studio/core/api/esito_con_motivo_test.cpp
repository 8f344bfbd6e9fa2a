#include "vl_studio/core/api/esito_con_motivo.h"

#include "tests/support/task_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace esito_con_motivo_test {

namespace {

using Json = nlohmann::ordered_json;

class EsitoConMotivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("i18n"));
        QFile file(m_dir.path() + QStringLiteral("/i18n/en.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({
          "completion": {
            "doc_reason_template_artist": "You issue it yourself",
            "doc_reason_template": "Template incomplete: {fields}",
            "doc_reason_template_bare": "Template incomplete",
            "doc_reason_artist": "The artist issues the receipt",
            "doc_reason_client_data": "Client data missing: {fields}",
            "doc_reason_client_data_bare": "Client data missing",
            "doc_reason_failed": "Issuing failed",
            "field_doc_or_address": "document or address"
          },
          "finance": {"tpl_business_name": "business name", "tpl_address": "address", "tpl_vat_number": "VAT number"},
          "artist_portal": {"client_name": "client name"}
        })");
        file.close();
        m_previousFolder = vl::S::assetsFolder();
        vl::S::setAssetsFolder(m_dir.path());
        m_texts = veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    }

    void TearDown() override { vl::S::setAssetsFolder(m_previousFolder); }

    QTemporaryDir m_dir;
    QString m_previousFolder;
    vl::S m_texts;
};

TEST_F(EsitoConMotivo, ReasonsAndSentences)
{
    struct Case {
        const char* answer;
        std::optional<QString> motivo;
        std::optional<QString> frase;
    };
    const Case cases[] = {
        {R"({"document_issued":true,"document_error":"issue_failed"})", std::nullopt, std::nullopt},
        {R"({"document_error":"   "})", std::nullopt, std::nullopt},
        {R"({})", std::nullopt, std::nullopt},
        {R"({"document_error":"client_data_missing","document_missing_fields":["client_name","codice_fiscale"]})",
         QStringLiteral("client_data_missing (client_name, codice_fiscale)"),
         QStringLiteral("Client data missing: client name, codice_fiscale")},
        {R"({"document_error":"client_data_missing","document_missing_fields":[" client_doc_or_address "]})",
         QStringLiteral("client_data_missing ( client_doc_or_address )"),
         QStringLiteral("Client data missing: document or address")},
        {R"({"document_error":"client_data_missing"})", QStringLiteral("client_data_missing"),
         QStringLiteral("Client data missing")},
        {R"({"document_error":"template_incomplete","document_issuer":"artist","document_missing_fields":["address"]})",
         QStringLiteral("template_incomplete (address)"), QStringLiteral("You issue it yourself")},
        {R"({"document_error":" template_incomplete ","document_missing_fields":["business_name","vat_number","pec"]})",
         QStringLiteral("template_incomplete (business_name, vat_number, pec)"),
         QStringLiteral("Template incomplete: business name, VAT number, pec")},
        {R"({"document_error":"template_incomplete","document_missing_fields":[]})",
         QStringLiteral("template_incomplete"), QStringLiteral("Template incomplete")},
        {R"({"document_error":"artist_issues_receipt"})", QStringLiteral("artist_issues_receipt"),
         QStringLiteral("The artist issues the receipt")},
        {R"({"document_error":"issue_failed","document_error_detail":" SdI down "})",
         QStringLiteral("issue_failed — SdI down"), QStringLiteral("Issuing failed — SdI down")},
        {R"({"document_error":"issue_failed"})", QStringLiteral("issue_failed"), QStringLiteral("Issuing failed")},
        {R"({"document_error":"printer_jam","document_error_detail":"tray 2"})",
         QStringLiteral("printer_jam — tray 2"), QStringLiteral("printer_jam — tray 2")},
    };
    for (const Case& c : cases) {
        const Json answer = Json::parse(c.answer);
        EXPECT_EQ(vl::motivoDocumentoNonEmesso(answer), c.motivo) << c.answer;
        EXPECT_EQ(vl::fraseDocumentoNonEmesso(answer, m_texts), c.frase) << c.answer;
    }
}

TEST(EsitoConMotivoDecisione, DocumentStillToIssue)
{
    const std::pair<const char*, bool> cases[] = {
        {R"({"document_issued":true,"document_status":"da_fatturare"})", false},
        {R"({"document_issuer":"artist","document_error":"client_data_missing"})", false},
        {R"({"document_status":" da_fatturare "})", true},
        {R"({"document_error":"client_data_missing "})", true},
        {R"({"document_error":"issue_failed"})", false},
        {R"({"document_issued":"true","document_status":"da_fatturare"})", true},
        {R"({})", false},
    };
    for (const auto& [answer, expected] : cases)
        EXPECT_EQ(vl::documentoRestaDaFatturare(Json::parse(answer)), expected) << answer;
}

TEST(EsitoConMotivoDecisione, EventsNotMoved)
{
    const std::pair<const char*, qint64> cases[] = {
        {R"({"gcal_events_failed":"3"})", 3},
        {R"({"gcal_events_failed":-2})", 0},
        {R"({"gcal_events_failed":"x"})", 0},
        {R"({"gcal_events_failed":4.9})", 4},
        {R"({"gcal_events_failed":" 7 "})", 7},
        {R"({"gcal_events_failed":"-1"})", 0},
        {R"({"gcal_events_failed":1e30})", vl::kMassimoEventiNonRiassegnati},
        {R"({"gcal_events_failed":99999999999})", vl::kMassimoEventiNonRiassegnati},
        {R"({})", 0},
    };
    for (const auto& [answer, expected] : cases)
        EXPECT_EQ(vl::eventiNonRiassegnati(Json::parse(answer)), expected) << answer;
}

} // namespace

} // namespace esito_con_motivo_test
