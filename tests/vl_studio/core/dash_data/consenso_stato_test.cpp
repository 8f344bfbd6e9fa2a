#include "vl_studio/core/dash_data/consenso_stato.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/dash_data/dash_back_end.h"

#include <gtest/gtest.h>

namespace consenso_stato_test {

namespace {

using Json = nlohmann::ordered_json;

Json modulo(const char* id, const char* creato, Json evidence = nullptr, const char* pdf = "")
{
    return Json{{"id", id}, {"booking_ref", " b1 "}, {"created_at", creato}, {"pdf_path", pdf},
                {"artist_slug", "ada"}, {"evidence", std::move(evidence)}};
}

// "<key>:<n>" so that the test sees which phrase was asked for.
QString frase(const QString& chiave, const vl::S::Params& parametri)
{
    return chiave + QLatin1Char(':') + (parametri.empty() ? QString() : parametri.front().second);
}

TEST(ConsensoDaCompletare, EvidenceRules)
{
    const std::pair<Json, bool> casi[] = {
        {nullptr, false},
        {Json{{"applicator_stamp", Json::object()}}, true},
        {Json{{"applicator_stamp", Json{{"by", "ada"}}}}, false},
        {Json{{"applicator_stamp", Json::object()}, {"copia_dalla_scuola", Json::object()}}, false},
        {Json{{"attesa_firma_applicatore", "sì"}}, true},
        {Json{{"attesa_firma_applicatore", ""}}, false},
        {Json{{"attesa_firma_applicatore", false}}, false},
        {Json{{"other", 1}}, false},
    };
    for (const auto& [evidence, atteso] : casi)
        EXPECT_EQ(vl::consensoDaCompletare(modulo("f", "2026", evidence)), atteso) << evidence.dump();
}

TEST(ConsensoDaiModuli, SignedPendingAndNone)
{
    const Json due = Json::array({modulo("f2", "2026-03-02", nullptr, "x.pdf"), modulo("f1", "2026-03-01"),
                                  Json{{"booking_ref", "other"}, {"id", "f9"}}, "not a row"});
    const Json stato = vl::statoConsensoDaiModuli(due, Json::array(), QStringLiteral("b1"));
    EXPECT_EQ(stato["status"], "signed");
    EXPECT_EQ(stato["form_id"], "f2");
    EXPECT_EQ(stato["has_pdf"], true);
    EXPECT_EQ(stato["signed_count"], 2);
    EXPECT_EQ(stato["forms"][0]["form_id"], "f1");
    EXPECT_EQ(vl::conteggioConsensi(stato, frase), QStringLiteral("consent.count_signed:2"));

    const Json uno = Json::array({modulo("f1", "2026-03-01", Json{{"applicator_stamp", Json::object()}})});
    const Json daFinire = vl::statoConsensoDaiModuli(uno, Json::array(), QStringLiteral("b1"));
    EXPECT_EQ(daFinire["da_completare"], 1);
    EXPECT_EQ(vl::conteggioConsensi(daFinire, frase), QStringLiteral("consent.count_to_complete:1"));

    const Json sessioni = Json::array({Json{{"booking_ref", "b1"}, {"status", "pending"}}});
    EXPECT_EQ(vl::statoConsensoDaiModuli(Json::array(), sessioni, QStringLiteral("b1")),
              (Json{{"status", "pending"}, {"form_id", nullptr}}));
    const Json maiuscolo = Json::array({Json{{"booking_ref", "b1"}, {"status", "PENDING"}}});
    EXPECT_EQ(vl::statoConsensoDaiModuli(Json::array(), maiuscolo, QStringLiteral("b1"))["status"], "none");
    EXPECT_EQ(vl::conteggioConsensi(std::nullopt, frase), QString());
    EXPECT_EQ(vl::conteggioConsensi(Json{{"status", "signed"}}, frase), QString()) << "one signature says nothing";
}

TEST(ConsensoStatoDi, BlankHostsUseTheOwnStatus)
{
    EXPECT_EQ(&vl::statoConsensoDi(QStringLiteral("b1"), QStringLiteral("  ")), &vl::consentStatusProvider(QStringLiteral("b1")));
    EXPECT_EQ(&vl::statoConsensoDi(QStringLiteral("b1"), std::nullopt), &vl::consentStatusProvider(QStringLiteral("b1")));
    EXPECT_EQ(&vl::statoConsensoDi(QStringLiteral("b1"), QStringLiteral(" h1 ")),
              &vl::consentStatusOspiteProvider(vl::ConsensoOspite{QStringLiteral("h1"), QStringLiteral("b1")}));
}

TEST(ConsensoStatoReading, OwnStatusHostDerivationAndFailures)
{
    dash_back_end::DashBackEnd back;
    back.rispondi("/consent/status", R"({"status":"signed","form_id":"f1"})");
    back.rispondi("/affiliations/host/h1/consent/forms", Json{{"forms", Json::array({modulo("f1", "2026")})}}.dump());
    back.rispondi("/affiliations/host/h1/consent/sessions", R"({"sessions":[]})");
    auto container = back.contenitore();
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(vl::consentStatusProvider(QStringLiteral("b1"))))["form_id"], "f1");
    EXPECT_EQ(back.ultimaQuery("/consent/status"), "booking_ref=b1");
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(vl::consentStatusProvider(QString()))), (Json{{"status", "none"}}));

    const auto& ospite = vl::consentStatusOspiteProvider(vl::ConsensoOspite{QStringLiteral("h1"), QStringLiteral("b1")});
    EXPECT_EQ(veltest::waitOrThrow(container->readFuture(ospite))["status"], "signed");
    EXPECT_EQ(back.richiesteA("/affiliations/host/h1/consent/sessions"), 0) << "a signed form skips the sessions";
    EXPECT_EQ(back.ultimaQuery("/affiliations/host/h1/consent/forms"), "limit=200");

    back.rispondi("/consent/status", R"({"error":"down"})", 500);
    auto guasto = back.contenitore();
    EXPECT_EQ(veltest::waitOrThrow(guasto->readFuture(vl::consentStatusProvider(QStringLiteral("b1")))),
              (Json{{"status", "none"}}));
    auto senza = back.contenitore(dash_back_end::sessioneStudio(), back.client(QStringLiteral("admin"), false));
    EXPECT_EQ(veltest::waitOrThrow(senza->readFuture(ospite)), (Json{{"status", "none"}}));
}

} // namespace

} // namespace consenso_stato_test
