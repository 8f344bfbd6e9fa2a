#include "vel_canvas_ui/api/canvas_api_errors.h"
#include "vel_canvas_ui/api/canvas_api_provider.h"
#include "vel_canvas_ui/api/canvas_authenticated_bytes.h"

#include "platform/http/client_http.h"

#include "platform/state/provider_container.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace canvas_authenticated_bytes_test {

namespace {

QByteArray scarica(std::shared_ptr<vl::ClientHttp> client, const QString& url)
{
    return veltest::waitOrThrow(velui::downloadCanvasAuthenticatedBytes(std::move(client), url));
}

QString scriviFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The state error's message, or "" when `call` failed otherwise or not at all.
template<typename F>
std::string erroreDiStato(F call)
{
    try {
        call();
    } catch (const velui::CanvasApiStateError& error) {
        return error.what();
    } catch (...) {
    }
    return {};
}

TEST(CanvasDownloadBytes, LocalFilesAreReadWithoutAnyRequest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    veltest::FakeBackEnd server;
    const QString path = scriviFile(dir, QStringLiteral("thumb.png"), QByteArray("\x89PNG-bytes", 10));
    EXPECT_EQ(scarica(std::make_shared<vl::ClientHttp>(), QStringLiteral("file://") + path),
              QByteArray("\x89PNG-bytes", 10));
    EXPECT_TRUE(server.seen().empty());

    const QString vuoto = scriviFile(dir, QStringLiteral("empty.png"), {});
    EXPECT_EQ(erroreDiStato([&] { scarica(nullptr, QStringLiteral("file://") + vuoto); }), "empty_image");
    EXPECT_THROW(scarica(nullptr, QStringLiteral("file://") + dir.filePath(QStringLiteral("missing.png"))),
                 velui::CanvasFileReadError);
}

TEST(CanvasDownloadBytes, OversizedLocalFilesAreRefusedBeforeReading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: no 64 MiB are written.
    ASSERT_TRUE(file.resize(velui::kCanvasMaxLocalImageBytes + 1));
    file.close();
    EXPECT_THROW(scarica(nullptr, QStringLiteral("file://") + path), velui::CanvasFileReadError);
}

TEST(CanvasDownloadBytes, NetworkAnswersGiveTheirBytesAndEmptyOrFailedOnesFail)
{
    veltest::FakeBackEnd server([](const veltest::SeenRequest& request, int) {
        if (request.path == "/img.png")
            return veltest::answer(200, "PNGDATA");
        if (request.path == "/empty.png")
            return veltest::answer(200, "");
        return veltest::answer(404, R"({"error":"not_found"})");
    });
    auto client = std::make_shared<vl::ClientHttp>();
    EXPECT_EQ(scarica(client, server.origin() + QStringLiteral("/img.png")), QByteArray("PNGDATA"));
    EXPECT_EQ(erroreDiStato([&] { scarica(client, server.origin() + QStringLiteral("/empty.png")); }), "empty_image");
    try {
        scarica(client, server.origin() + QStringLiteral("/gone.png"));
        ADD_FAILURE() << "no failure";
    } catch (const vl::HttpFailure& failure) {
        EXPECT_EQ(failure.status(), 404);
        EXPECT_EQ(failure.errorCode(), QStringLiteral("not_found"));
    }
    ASSERT_EQ(server.seen().size(), 3u);
    EXPECT_EQ(server.seen()[0].method, "GET");
}

TEST(CanvasApiProviderDefault, WithoutTheHostsOverrideReadingFailsClearly)
{
    velplat::ProviderContainer container;
    EXPECT_THROW(container.read(velui::canvasApiProvider), velui::CanvasApiStateError);
}

} // namespace

} // namespace canvas_authenticated_bytes_test
