#include "vl_studio/core/errors/segnalazione_supporto.h"

#include "platform/http/http_failure.h"
#include "vel_kit/i18n/s.h"

#include "tests/support/task_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace segnalazione_supporto_test {

using nlohmann::ordered_json;

namespace {

class SegnalazioneSupportoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("i18n")));
        QFile file(m_dir.filePath(QStringLiteral("i18n/it.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"errori": {
            "oggetto": "Errore in {dove}",
            "corpo_intro": "Segnalazione dall'app.",
            "corpo_dove": "Dove: {dove}",
            "corpo_dettaglio": "Dettaglio: {dettaglio}",
            "dove_sconosciuto": "posto sconosciuto"}})");
        file.close();
        vl::S::setAssetsFolder(m_dir.path());
        veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));
    }

    static std::exception_ptr answered(int status)
    {
        return std::make_exception_ptr(vl::HttpFailure(
            vl::HttpFailureKind::BadResponse, {QStringLiteral("GET"), QStringLiteral("https://x.test/dash/a"), {}, {}},
            vl::HttpFailureResponse{status, {}, nullptr}));
    }

    QTemporaryDir m_dir;
};

TEST_F(SegnalazioneSupportoTest, BuildsTheTicketInTheCurrentLanguage)
{
    struct Case {
        const char* name;
        std::optional<QString> dove;
        std::exception_ptr error;
        const char* subject;
        const char* body;
        const char* priority;
    };
    const auto unreachable = std::make_exception_ptr(
        vl::HttpFailure(vl::HttpFailureKind::ConnectionError, {QStringLiteral("GET"), QStringLiteral("https://x.test"), {}, {}}));
    const Case cases[] = {
        {"server failure", QStringLiteral("  Agenda "), answered(503), "Errore in Agenda",
         "Segnalazione dall'app.\nDove: Agenda\nDettaglio: HTTP 503", "high"},
        {"expired session", QStringLiteral("Cassa"), answered(401), "Errore in Cassa",
         "Segnalazione dall'app.\nDove: Cassa\nDettaglio: HTTP 401", "normal"},
        {"blank place", QStringLiteral("   "), unreachable, "Errore in posto sconosciuto",
         "Segnalazione dall'app.\nDove: posto sconosciuto\nDettaglio: server non raggiungibile", "normal"},
        {"no place", std::nullopt, nullptr, "Errore in posto sconosciuto",
         "Segnalazione dall'app.\nDove: posto sconosciuto\nDettaglio: errore", "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ordered_json ticket = vl::SegnalazioneSupporto::corpoTicket(c.dove, c.error);
        EXPECT_EQ(ticket, (ordered_json{{"subject", c.subject}, {"body", c.body}, {"priority", c.priority}}));
    }
}

TEST_F(SegnalazioneSupportoTest, PostsTheTicketAndPassesAFailureOn)
{
    QString postedPath;
    ordered_json postedBody;
    bool refuse = false;
    vl::SegnalazioneSupporto report([&](QString path, ordered_json body) -> QCoro::Task<> {
        postedPath = path;
        postedBody = body;
        if (refuse)
            throw vl::HttpFailure(vl::HttpFailureKind::BadResponse, {QStringLiteral("POST"), path, {}, {}},
                                  vl::HttpFailureResponse{500, {}, nullptr});
        co_return;
    });

    veltest::waitOrThrow(report.invia(QStringLiteral("Cassa"), answered(502)));
    EXPECT_EQ(postedPath, QStringLiteral("/support/tickets"));
    EXPECT_EQ(postedBody, vl::SegnalazioneSupporto::corpoTicket(QStringLiteral("Cassa"), answered(502)));
    EXPECT_EQ(postedBody["priority"], "high");

    refuse = true;
    EXPECT_THROW(veltest::waitOrThrow(report.invia(std::nullopt, answered(400))), vl::HttpFailure);
}

} // namespace

} // namespace segnalazione_supporto_test
