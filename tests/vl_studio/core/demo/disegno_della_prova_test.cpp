#include "vl_studio/core/demo/disegno_della_prova.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace disegno_della_prova_test {

namespace {

using vl::ModalitaProva;

class DisegnoDellaProvaTest : public testing::Test {
protected:
    void TearDown() override { ModalitaProva::spegni(); }

    // The editor's chain: the drawing interceptor in front of the demo guard.
    std::unique_ptr<vl::ClientHttp> clientDelDisegno()
    {
        auto client = vl::httpConGuardia({QUrl(server.origin()), {}, {}});
        client->insertFirst(std::make_shared<vl::DisegnoDellaProva>());
        return client;
    }

    velplat::HttpResponse manda(vl::ClientHttp& client, const QByteArray& method, const QString& path)
    {
        velplat::HttpRequest request = client.request(method, QUrl(server.origin() + path));
        return veltest::waitOrThrow(client.send(std::move(request)));
    }

    veltest::FakeBackEnd server{[](const veltest::SeenRequest&, int) { return veltest::answer(200, "{\"rete\":1}"); }};
};

TEST(PortaDelDisegno, OnlyWritesToAiToolPathsOpenTheAiDoor)
{
    const struct {
        const char* method;
        const char* path;
        bool ai;
    } casi[] = {
        {"POST", "/canvas/v1/tools/remove-bg", true},
        {"put", "/canvas/v1/tools/x", true},
        {"POST", "/canvas/v1/jobs", true},
        {"POST", "/canvas/v1/jobs/abc", false},
        {"POST", "/canvas/v1/mesh/generate", true},
        {"POST", "/canvas/v1/mesh/text", true},
        {"POST", "/canvas/v1/mesh/generate/2", false},
        {"POST", "/canvas/v1/telemetry/tombstone", false},
        {"GET", "/canvas/v1/tools/x", false},
        {"HEAD", "/canvas/v1/jobs", false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.method) + " " + caso.path);
        const auto porta = vl::portaDelDisegno(QString::fromLatin1(caso.method), QString::fromLatin1(caso.path));
        EXPECT_EQ(porta.has_value(), caso.ai);
        if (porta) {
            EXPECT_EQ(*porta, vl::PortaProva::ai);
        }
    }
}

TEST_F(DisegnoDellaProvaTest, WithTheDemoOnTheIdentityIsTheDemoStudio)
{
    auto client = clientDelDisegno();
    ModalitaProva::accendi();
    const velplat::HttpResponse answer = manda(*client, "GET", QStringLiteral("/canvas/v1/identity"));
    EXPECT_EQ(answer.status, 200);
    const auto body = nlohmann::ordered_json::parse(answer.body.toStdString());
    EXPECT_EQ(body, nlohmann::ordered_json::parse(R"({"ok":true,"principal":"usr:studio-di-prova",)"
                                                  R"("kind":"studio_user","studio_id":"studio-di-prova",)"
                                                  R"("email_verified":true})"));
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(DisegnoDellaProvaTest, WithTheDemoOnAiWritesOpenTheDoorAndTheRestIsRefused)
{
    auto client = clientDelDisegno();
    ModalitaProva::accendi();
    QSignalSpy porte(&ModalitaProva::segnali(), &ModalitaProva::porta);

    std::exception_ptr errore;
    try {
        manda(*client, "POST", QStringLiteral("/canvas/v1/tools/x"));
    } catch (...) {
        errore = std::current_exception();
    }
    ASSERT_TRUE(errore);
    const vl::ErroreLeggibile leggibile = vl::leggiErrore(errore);
    EXPECT_EQ(leggibile.chiaveFrase(), QStringLiteral("prova_studio.porta_errore"));
    EXPECT_EQ(leggibile.dettaglio(), QStringLiteral("prova"));
    ASSERT_TRUE(veltest::waitUntil([&] { return porte.count() == 1; }));
    EXPECT_EQ(porte.at(0).at(0).value<vl::PortaProva>(), vl::PortaProva::ai);

    const struct {
        const char* method;
        const char* path;
    } rifiutate[] = {{"GET", "/canvas/v1/jobs"}, {"POST", "/canvas/v1/telemetry/tombstone"}, {"GET", "/x/identity/2"}};
    for (const auto& caso : rifiutate) {
        SCOPED_TRACE(caso.path);
        try {
            manda(*client, caso.method, QString::fromLatin1(caso.path));
            ADD_FAILURE() << "the request went through";
        } catch (const vl::HttpFailure& failure) {
            EXPECT_EQ(failure.kind(), vl::HttpFailureKind::Cancel);
            EXPECT_EQ(failure.message(), vl::kProvaSoloNelTuoStudio);
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(porte.count(), 1);
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(DisegnoDellaProvaTest, WithTheDemoOffEverythingGoesOut)
{
    auto client = clientDelDisegno();
    EXPECT_EQ(manda(*client, "GET", QStringLiteral("/canvas/v1/identity")).body, QByteArray("{\"rete\":1}"));
    EXPECT_EQ(manda(*client, "POST", QStringLiteral("/canvas/v1/jobs")).status, 200);
    EXPECT_EQ(server.seen().size(), 2u);
}

} // namespace

} // namespace disegno_della_prova_test
