#pragma once
// Bytes of a picture the editor's server holds, fetched with the session's credential (the
// adapter's client adds it for the back end's own origin only), or of a local "file://" one.
//
//   const QByteArray png = co_await velui::downloadCanvasAuthenticatedBytes(api->httpClient(), url);

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace vl {
class ClientHttp;
} // namespace vl

namespace velui {

// Local pictures above this size are refused before they are read.
inline constexpr qint64 kCanvasMaxLocalImageBytes = 64LL * 1024 * 1024;

// A local file that cannot be read, is too large, or lies outside the application's own folders.
class CanvasFileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "file://" + absolute path: the file's bytes, read only when the path, links and ".."
// resolved, lies inside one of the application's own folders (velplat::AppFolders::ownFolders);
// anything else: GET through `client` (same-origin redirects followed). Throws
// CanvasApiStateError "empty_image" for an empty result, CanvasFileReadError for a missing,
// unreadable, too large or refused file, vl::HttpFailure for a failed request or a status
// outside 200-299.
QCoro::Task<QByteArray> downloadCanvasAuthenticatedBytes(std::shared_ptr<vl::ClientHttp> client, QString url);

} // namespace velui
