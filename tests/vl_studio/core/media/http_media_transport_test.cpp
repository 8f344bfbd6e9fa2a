#include "vl_studio/core/media/http_media_transport.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/media/media_client_exception.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace http_media_transport_test {

using namespace vl;
using Json = nlohmann::ordered_json;
using veltest::waitOrThrow;

namespace {

struct Banco {
    veltest::FakeBackEnd relay{[](const veltest::SeenRequest&, int) {
        return veltest::answer(200, Json{{"lettura", {{"url", "https://store.example/b"}}}}.dump());
    }};
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<HttpMediaTransport> trasporto;

    Banco()
    {
        ApiClient::Config config;
        config.builtInBaseUrl = relay.origin();
        api = std::make_shared<ApiClient>(config);
        api->setSession(QStringLiteral("tok"), QStringLiteral("studio-1"), QStringLiteral("admin"));
        trasporto = std::make_unique<HttpMediaTransport>(api, std::make_shared<HttpOggettiMedia>());
    }

    std::vector<std::string> bersagli() const
    {
        std::vector<std::string> fatti;
        for (const auto& r : relay.seen())
            fatti.push_back(r.method + " " + r.target);
        return fatti;
    }
};

} // namespace

TEST(HttpMediaTransport, BlobReferenceStaysOneSegmentOfItsRoute)
{
    struct Caso {
        QString blobRef;
        std::string segmento;
    };
    const Caso casi[] = {
        {QStringLiteral("b1"), "b1"},
        {QStringLiteral("../x"), "..%2Fx"},
        {QStringLiteral("a?b"), "a%3Fb"},
        {QStringLiteral("a#b"), "a%23b"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.blobRef.toStdString());
        Banco banco;
        waitOrThrow(banco.trasporto->commitUpload(c.blobRef, QByteArray(32, 'h'), 112));
        EXPECT_EQ(waitOrThrow(banco.trasporto->downloadUrl(c.blobRef)), QStringLiteral("https://store.example/b"));
        waitOrThrow(banco.trasporto->ackBlob(c.blobRef));
        const std::string radice = "/relay/blobs/" + c.segmento;
        EXPECT_EQ(banco.bersagli(),
                  (std::vector<std::string>{"POST " + radice + "/commit", "GET " + radice + "/url",
                                            "POST " + radice + "/ack"}));
    }
}

TEST(HttpMediaTransport, BlobReferenceThatNamesNoBlobIsRefusedBeforeAnyRequest)
{
    for (const QString& blobRef : {QStringLiteral(".."), QStringLiteral(" "), QStringLiteral(".")}) {
        SCOPED_TRACE(blobRef.toStdString());
        Banco banco;
        const auto rifiuto = veltest::fallimentoDi<MediaClientException>(banco.trasporto->downloadUrl(blobRef));
        EXPECT_EQ(rifiuto.kind(), MediaFailureKind::rejected);
        EXPECT_EQ(rifiuto.code(), QStringLiteral("MEDIA_URL_FAILED"));
        EXPECT_TRUE(banco.relay.seen().empty());
    }
}

} // namespace http_media_transport_test
