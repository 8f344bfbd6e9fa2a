#include "vel_canvas_ui/api/canvas_authenticated_bytes.h"

#include "vel_canvas_ui/api/canvas_api_errors.h"
#include "vel_canvas_ui/api/canvas_http_answer.h"

#include "platform/http/client_http.h"

#include "platform/async/run_on_worker.h"
#include "platform/files/app_folders.h"
#include "platform/files/safe_path.h"

#include <QFile>
#include <QFileInfo>

namespace velui {

namespace {

const QString kFileScheme = QStringLiteral("file://");

QByteArray leggiFileLocale(const QString& requested)
{
    // The address comes from data: only the application's own files may be read, judged by
    // where the path really leads, so ".." and links cannot reach the rest of the disk.
    if (!QFileInfo(requested).exists())
        throw CanvasFileReadError("local image not found");
    QString path;
    try {
        path = velplat::existingPathInside(requested, velplat::AppFolders().ownFolders());
    } catch (const velplat::UnsafePathError& error) {
        throw CanvasFileReadError(std::string("local image refused, not in the application's folders: ")
                                  + error.what());
    }
    const QFileInfo info(path);
    if (!info.isFile())
        throw CanvasFileReadError("local image not found");
    if (info.size() > kCanvasMaxLocalImageBytes)
        throw CanvasFileReadError("local image too large (over 64 MiB)");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CanvasFileReadError("local image cannot be read");
    // Read at most one byte past the limit: the file may have grown since it was measured.
    const QByteArray bytes = file.read(kCanvasMaxLocalImageBytes + 1);
    if (bytes.size() > kCanvasMaxLocalImageBytes)
        throw CanvasFileReadError("local image too large (over 64 MiB)");
    return bytes;
}

} // namespace

nlohmann::ordered_json canvasBodyJson(const QByteArray& body)
{
    if (body.isEmpty())
        return nullptr;
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(),
                                                                  nullptr, false);
    if (parsed.is_discarded())
        return QString::fromUtf8(body).toStdString();
    return parsed;
}

bool canvasStatusOk(int status)
{
    return status >= 200 && status <= 299;
}

vl::HttpFailure canvasStatusFailure(const velplat::HttpRequest& request, const velplat::HttpResponse& answer)
{
    vl::HttpFailureRequest fallita{QString::fromLatin1(request.method),
                                   request.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), {}, {}};
    vl::HttpFailureResponse risposta{answer.status, answer.headers, canvasBodyJson(answer.body)};
    return vl::HttpFailure(vl::HttpFailureKind::BadResponse, std::move(fallita), std::move(risposta));
}

QCoro::Task<QByteArray> downloadCanvasAuthenticatedBytes(std::shared_ptr<vl::ClientHttp> client, QString url)
{
    if (url.startsWith(kFileScheme)) {
        const QString path = url.mid(kFileScheme.size());
        const QByteArray bytes = co_await velplat::runOnWorker(&leggiFileLocale, path);
        if (!bytes.isEmpty())
            co_return bytes;
        throw CanvasApiStateError(QStringLiteral("empty_image"));
    }
    if (!client)
        throw CanvasApiStateError(QStringLiteral("empty_image"));
    velplat::HttpRequest request = client->request("GET", QUrl(url));
    request.redirects = velplat::HttpRedirects::SameOrigin;
    const velplat::HttpRequest sent = request;
    const velplat::HttpResponse answer = co_await client->send(std::move(request));
    if (!canvasStatusOk(answer.status))
        throw canvasStatusFailure(sent, answer);
    if (answer.body.isEmpty())
        throw CanvasApiStateError(QStringLiteral("empty_image"));
    co_return answer.body;
}

} // namespace velui
