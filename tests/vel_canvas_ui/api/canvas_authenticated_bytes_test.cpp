#include "vel_canvas_ui/api/canvas_api_errors.h"
#include "vel_canvas_ui/api/canvas_api_provider.h"
#include "vel_canvas_ui/api/canvas_authenticated_bytes.h"

#include "platform/files/app_folders.h"
#include "platform/http/client_http.h"

#include "platform/state/provider_container.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace canvas_authenticated_bytes_test {

namespace {

QByteArray scarica(std::shared_ptr<vl::ClientHttp> client, const QString& url)
{
    return veltest::waitOrThrow(velui::downloadCanvasAuthenticatedBytes(std::move(client), url));
}

QString scriviFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(name);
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
    veltest::IsolatedHome home;
    const QString dir = velplat::AppFolders().dataDir();
    veltest::FakeBackEnd server;
    const QString path = scriviFile(dir, QStringLiteral("thumb.png"), QByteArray("\x89PNG-bytes", 10));
    EXPECT_EQ(scarica(std::make_shared<vl::ClientHttp>(), QStringLiteral("file://") + path),
              QByteArray("\x89PNG-bytes", 10));
    EXPECT_TRUE(server.seen().empty());

    const QString vuoto = scriviFile(dir, QStringLiteral("empty.png"), {});
    EXPECT_EQ(erroreDiStato([&] { scarica(nullptr, QStringLiteral("file://") + vuoto); }), "empty_image");
    EXPECT_THROW(scarica(nullptr, QStringLiteral("file://") + dir + QStringLiteral("/missing.png")),
                 velui::CanvasFileReadError);
}

TEST(CanvasDownloadBytes, OnlyFilesInsideTheApplicationsOwnFoldersAreRead)
{
    veltest::IsolatedHome home;
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const velplat::AppFolders folders;
    const QString data = folders.dataDir();
    const QByteArray bytes("PNG-inside");
    scriviFile(data, QStringLiteral("inside.png"), bytes);
    scriviFile(folders.tempDir(), QStringLiteral("cached.png"), bytes);
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("sub")));
    const QString secret = scriviFile(outside.path(), QStringLiteral("secret.png"), QByteArray("PNG-secret"));
    ASSERT_TRUE(QFile::link(data + QStringLiteral("/inside.png"), data + QStringLiteral("/alias.png")));
    ASSERT_TRUE(QFile::link(outside.path(), data + QStringLiteral("/escape")));
    ASSERT_TRUE(QFile::link(secret, data + QStringLiteral("/secret-link.png")));
    // Enough ".." to climb from the data folder to "/", then down to the outside file.
    const QString climb = data + QStringLiteral("/..").repeated(data.count(QLatin1Char('/'))) + secret;

    struct Case {
        const char* name;
        QString path;
        bool read;
    };
    const Case cases[] = {
        {"a file in the data folder", data + QStringLiteral("/inside.png"), true},
        {"a file in the temporary folder", folders.tempDir() + QStringLiteral("/cached.png"), true},
        {"a link that stays inside", data + QStringLiteral("/alias.png"), true},
        {"\"..\" that stays inside", data + QStringLiteral("/sub/../inside.png"), true},
        {"a file outside", secret, false},
        {"a \"..\" escape", climb, false},
        {"a folder link inside leading outside", data + QStringLiteral("/escape/secret.png"), false},
        {"a file link inside leading outside", data + QStringLiteral("/secret-link.png"), false},
        {"a relative path", QStringLiteral("inside.png"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.read) {
            EXPECT_EQ(scarica(nullptr, QStringLiteral("file://") + c.path), bytes);
            continue;
        }
        try {
            scarica(nullptr, QStringLiteral("file://") + c.path);
            ADD_FAILURE() << "read";
        } catch (const velui::CanvasFileReadError& error) {
            if (c.path.startsWith(QLatin1Char('/'))) {
                EXPECT_NE(std::string(error.what()).find("not in the application's folders"), std::string::npos)
                    << error.what();
            }
        }
    }
}

TEST(CanvasDownloadBytes, OversizedLocalFilesAreRefusedBeforeReading)
{
    veltest::IsolatedHome home;
    const QString path = velplat::AppFolders().dataDir() + QStringLiteral("/huge.png");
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
