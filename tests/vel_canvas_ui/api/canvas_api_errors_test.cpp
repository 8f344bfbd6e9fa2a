#include "vel_canvas_ui/api/canvas_api.h"
#include "vel_canvas_ui/api/canvas_api_errors.h"

#include "platform/http/http_failure.h"

#include <gtest/gtest.h>

#include <map>

namespace canvas_api_errors_test {

namespace {

using Json = nlohmann::ordered_json;

// A text table holding only `texts`; any other key comes back as itself.
velui::CanvasTextLookup tabella(std::map<QString, QString> texts)
{
    return [texts = std::move(texts)](const QString& key) {
        const auto it = texts.find(key);
        return it == texts.end() ? key : it->second;
    };
}

std::exception_ptr fallimentoHttp(vl::HttpFailureKind kind, std::optional<int> status = std::nullopt,
                                  Json body = nullptr)
{
    std::optional<vl::HttpFailureResponse> response;
    if (status)
        response = vl::HttpFailureResponse{*status, {}, std::move(body)};
    return std::make_exception_ptr(vl::HttpFailure(kind, {QStringLiteral("GET"), QStringLiteral("https://x/y"), {}, {}},
                                                   std::move(response)));
}

TEST(CanvasTempoPerByte, SixtySecondsPlusOnePerWholeBlock)
{
    const struct {
        qint64 bytes;
        qint64 seconds;
    } casi[] = {{0, 60}, {32767, 60}, {32768, 61}, {65535, 61}, {65536, 62}, {26214400, 860}, {-5, 60}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.bytes);
        EXPECT_EQ(velui::tempoPerByte(caso.bytes), std::chrono::seconds(caso.seconds));
    }
}

TEST(CanvasParseResponse, OkFalseFailsOtherObjectsPassAndNonObjectsBecomeEmpty)
{
    const Json senzaOk = {{"id", 7}};
    EXPECT_EQ(velui::parseCanvasApiResponse(senzaOk), senzaOk);
    const Json okVero = {{"ok", true}, {"job", "j1"}};
    EXPECT_EQ(velui::parseCanvasApiResponse(okVero), okVero);
    const Json okTesto = {{"ok", "false"}};
    EXPECT_EQ(velui::parseCanvasApiResponse(okTesto), okTesto);
    for (const Json& nonOggetto : {Json(nullptr), Json::array({1, 2}), Json("ok"), Json(3)})
        EXPECT_EQ(velui::parseCanvasApiResponse(nonOggetto), Json::object());

    const struct {
        Json body;
        const char* error;
        std::optional<QString> hint;
        const char* text;
    } rifiuti[] = {
        {{{"ok", false}}, "error", std::nullopt, "error"},
        {{{"ok", false}, {"error", "quota_exceeded"}}, "quota_exceeded", std::nullopt, "quota_exceeded"},
        {{{"ok", false}, {"error", "bad_size"}, {"hint", "max 4096"}}, "bad_size", QStringLiteral("max 4096"),
         "bad_size: max 4096"},
        {{{"ok", false}, {"error", "bad_size"}, {"hint", ""}}, "bad_size", QString(), "bad_size"},
    };
    for (const auto& rifiuto : rifiuti) {
        SCOPED_TRACE(rifiuto.body.dump());
        try {
            velui::parseCanvasApiResponse(rifiuto.body);
            ADD_FAILURE() << "no failure";
        } catch (const velui::CanvasApiException& error) {
            EXPECT_EQ(error.error(), QLatin1String(rifiuto.error));
            EXPECT_EQ(error.hint(), rifiuto.hint);
            EXPECT_EQ(error.text(), QLatin1String(rifiuto.text));
            EXPECT_STREQ(error.what(), rifiuto.text);
        }
    }
}

TEST(CanvasErrorCode, MatchesLowerCaseCodesOnly)
{
    const struct {
        const char* text;
        bool code;
    } casi[] = {{"job_failed", true},    {"a", true},          {"net.timeout:2-b", true}, {"Job_failed", false},
                {"9lives", false},       {"two words", false}, {"", false},               {"_x", false},
                {"bad/slash", false}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.text);
        EXPECT_EQ(velui::sembraCodiceErrore(QString::fromLatin1(caso.text)), caso.code);
    }
}

TEST(CanvasFormatError, CodesUseTheirTextThenTheJobFailedTextThenTheFixedSentence)
{
    const auto piena = tabella({{QStringLiteral("design.api_error_quota"), QStringLiteral("Quota finita")},
                                {QStringLiteral("design.api_error_job_failed"), QStringLiteral("Lavoro fallito")}});
    EXPECT_EQ(velui::formatCanvasApiError(QStringLiteral("quota"), piena), QStringLiteral("Quota finita"));
    EXPECT_EQ(velui::formatCanvasApiError(QStringLiteral("job_failed"), piena), QStringLiteral("Lavoro fallito"));
    EXPECT_EQ(velui::formatCanvasApiError(QStringLiteral("other_code"), piena), QStringLiteral("Lavoro fallito"));
    EXPECT_EQ(velui::formatCanvasApiError(QStringLiteral("job_failed"), tabella({})),
              QStringLiteral("The AI job did not complete. Please try again."));
}

TEST(CanvasFormatError, OtherTextsAreShownCutAfter120Characters)
{
    const QString centoVenti(120, QLatin1Char('A'));
    const QString centoVentuno = centoVenti + QLatin1Char('B');
    const struct {
        QString text;
        QString shown;
    } casi[] = {
        {centoVenti, centoVenti},
        {centoVentuno, centoVenti + QChar(0x2026)},
        {QStringLiteral("Server said no"), QStringLiteral("Server said no")},
        {QStringLiteral("Error: missing_openai_key for tenant"), QStringLiteral("OpenAI key required")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.text.toStdString());
        EXPECT_EQ(velui::formatCanvasApiError(caso.text, tabella({})), caso.shown);
        EXPECT_EQ(velui::formatCanvasApiError(std::make_exception_ptr(std::runtime_error(caso.text.toStdString())),
                                              tabella({})),
                  caso.shown);
    }
    EXPECT_EQ(velui::formatCanvasApiError(QStringLiteral("x missing_openai_key"),
                                          tabella({{QStringLiteral("design.api_error_missing_openai_key"),
                                                    QStringLiteral("Serve la chiave")}})),
              QStringLiteral("Serve la chiave"));
}

TEST(CanvasFormatError, RefusalsShowTheirCodeTextElseTheHintElseTheCode)
{
    const auto tab = tabella({{QStringLiteral("design.api_error_known"), QStringLiteral("Noto")}});
    const struct {
        velui::CanvasApiException error;
        const char* shown;
    } casi[] = {
        {velui::CanvasApiException(QStringLiteral("known"), QStringLiteral("ignored hint")), "Noto"},
        {velui::CanvasApiException(QStringLiteral("unknown_code"), QStringLiteral("Try a smaller image")),
         "Try a smaller image"},
        {velui::CanvasApiException(QStringLiteral("unknown_code")), "unknown_code"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.shown);
        EXPECT_EQ(velui::formatCanvasApiError(std::make_exception_ptr(caso.error), tab), QLatin1String(caso.shown));
    }
}

TEST(CanvasFormatError, HttpFailuresByBodyCodeThenKindThenStatus)
{
    const auto tab = tabella({{QStringLiteral("design.api_error_not_found"), QStringLiteral("Non trovato")},
                              {QStringLiteral("design.api_error_timeout"), QStringLiteral("Tempo scaduto")}});
    using K = vl::HttpFailureKind;
    const struct {
        std::exception_ptr error;
        velui::CanvasTextLookup lookup;
        const char* shown;
    } casi[] = {
        {fallimentoHttp(K::BadResponse, 404, Json{{"error", "not_found"}}), tab, "Non trovato"},
        {fallimentoHttp(K::BadResponse, 409, Json{{"error", "busy"}, {"hint", "Wait a moment"}}), tab,
         "Wait a moment"},
        {fallimentoHttp(K::BadResponse, 409, Json{{"error", "busy"}}), tab, "busy"},
        {fallimentoHttp(K::ReceiveTimeout), tab, "Tempo scaduto"},
        {fallimentoHttp(K::ConnectionTimeout), tabella({}), "Request timed out"},
        {fallimentoHttp(K::SendTimeout), tabella({}), "Request timed out"},
        {fallimentoHttp(K::ConnectionError), tabella({}), "Cannot reach the server"},
        {fallimentoHttp(K::BadResponse, 401, Json{{"error", ""}}), tabella({}), "Session expired or invalid"},
        {fallimentoHttp(K::BadResponse, 500, Json("oops")), tabella({}), "HTTP failure (bad response, status 500)"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.shown);
        EXPECT_EQ(velui::formatCanvasApiError(caso.error, caso.lookup), QString::fromUtf8(caso.shown));
    }
}

} // namespace

} // namespace canvas_api_errors_test
