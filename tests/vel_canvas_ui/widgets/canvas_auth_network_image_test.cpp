#include "vel_canvas_ui/widgets/canvas_auth_network_image.h"

#include "vel_canvas_ui/api/canvas_api_provider.h"

#include "platform/files/app_folders.h"
#include "platform/http/client_http.h"

#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"

#include "tests/support/fake_back_end.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace canvas_auth_network_image_test {

namespace {

using namespace std::chrono_literals;

// The host's API as far as the picture needs it: the client its downloads go through.
class ApiDelleImmagini final : public velui::CanvasApi {
public:
    QString apiBase() const override { return {}; }
    QString resolve(const QString& path) const override { return path; }
    QCoro::Task<velui::CanvasJson> get(QString, velui::CanvasQuery) override { throw std::logic_error("unused"); }
    QCoro::Task<velui::CanvasJson> post(QString, velui::CanvasJson) override { throw std::logic_error("unused"); }
    QCoro::Task<velui::CanvasApiRawResponse> sendRaw(QString, QString, velui::CanvasRawOptions) override
    {
        throw std::logic_error("unused");
    }
    QString authCredential() const override { return {}; }
    bool hasAuth() const override { return false; }
    QCoro::Task<> ensureCanvasApiAuth() override { throw std::logic_error("unused"); }
    QCoro::Task<std::optional<velui::CanvasJson>> attachFinalPhotoToClient(QString, std::optional<QString>,
                                                                           QByteArray) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<velui::CanvasJson> submitStrokeTuningPreset(velui::CanvasJson) override
    {
        throw std::logic_error("unused");
    }
    std::shared_ptr<vl::ClientHttp> httpClient() const override { return m_http; }

private:
    std::shared_ptr<vl::ClientHttp> m_http = std::make_shared<vl::ClientHttp>();
};

std::string png(int lato)
{
    QImage image(lato, lato, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class CanvasAuthImageTest : public testing::Test {
protected:
    CanvasAuthImageTest() { velplat::setProviderScope(&root, &container); }
    ~CanvasAuthImageTest() override { velplat::setProviderScope(&root, nullptr); }

    velui::CanvasAuthNetworkImage* immagine(const QString& address)
    {
        auto* made = new velui::CanvasAuthNetworkImage(address, 64, 64, velui::CanvasImageFit::cover, &root);
        root.show();
        made->show();
        return made;
    }
    static QWidget* parte(velui::CanvasAuthNetworkImage* image, const char* name)
    {
        return image->findChild<QWidget*>(QString::fromLatin1(name));
    }
    static bool mostra(velui::CanvasAuthNetworkImage* image, const char* name) { return parte(image, name)->isVisible(); }
    QString url(const char* path) const { return server.origin() + QString::fromLatin1(path); }

    veltest::FakeBackEnd server{[](const veltest::SeenRequest& request, int) {
        veltest::FakeAnswer answer = veltest::answer(200, request.path == "/big.png" ? png(8) : png(4));
        answer.contentType = "image/png";
        if (request.path == "/empty.png")
            answer.body.clear();
        if (request.path == "/slow.png" || request.path == "/big.png")
            answer.delay = 400ms;
        return answer;
    }};
    velplat::ProviderContainer container{{velui::canvasApiProvider.overrideWithValue(std::make_shared<ApiDelleImmagini>())}};
    QWidget root;
};

TEST_F(CanvasAuthImageTest, TheSameAddressIsFetchedOnceAndTheOldPictureStaysUntilTheNewOne)
{
    auto* image = immagine(url("/slow.png"));
    EXPECT_TRUE(mostra(image, "canvas_auth_image_spinner"));
    EXPECT_FALSE(mostra(image, "canvas_auth_image_picture"));
    ASSERT_TRUE(veltest::waitUntil([&] { return mostra(image, "canvas_auth_image_picture"); }));
    EXPECT_FALSE(mostra(image, "canvas_auth_image_spinner"));
    image->setAddress(url("/slow.png"));
    image->setAddress(url("/slow.png"));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(parte(image, "canvas_auth_image_picture")->sizeHint(), QSize(4, 4));

    image->setAddress(url("/big.png"));
    EXPECT_TRUE(mostra(image, "canvas_auth_image_picture"));
    EXPECT_FALSE(mostra(image, "canvas_auth_image_spinner"));
    ASSERT_TRUE(veltest::waitUntil([&] { return parte(image, "canvas_auth_image_picture")->sizeHint() == QSize(8, 8); }));
    EXPECT_EQ(server.seen().size(), 2u);
}

TEST_F(CanvasAuthImageTest, ALocalFileShowsWithoutAnyRequest)
{
    veltest::IsolatedHome home;
    const QString path = velplat::AppFolders().dataDir() + QStringLiteral("/local.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(png(4)));
    file.close();
    auto* image = immagine(QStringLiteral("file://") + path);
    ASSERT_TRUE(veltest::waitUntil([&] { return mostra(image, "canvas_auth_image_picture"); }));
    EXPECT_FALSE(mostra(image, "canvas_auth_image_broken"));
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(CanvasAuthImageTest, AnEmptyAnswerOrUndecodableBytesShowTheBrokenMark)
{
    auto* vuota = immagine(url("/empty.png"));
    ASSERT_TRUE(veltest::waitUntil([&] { return mostra(vuota, "canvas_auth_image_broken"); }));
    EXPECT_FALSE(mostra(vuota, "canvas_auth_image_picture"));
    EXPECT_FALSE(mostra(vuota, "canvas_auth_image_spinner"));
    EXPECT_EQ(parte(vuota, "canvas_auth_image_broken")->size(), QSize(20, 20));

    veltest::IsolatedHome home;
    QFile file(velplat::AppFolders().dataDir() + QStringLiteral("/not-a-picture.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    auto* guasta = immagine(QStringLiteral("file://") + file.fileName());
    ASSERT_TRUE(veltest::waitUntil([&] { return mostra(guasta, "canvas_auth_image_broken"); }));
}

} // namespace

} // namespace canvas_auth_network_image_test
