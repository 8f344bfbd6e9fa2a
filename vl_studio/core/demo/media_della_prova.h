#pragma once
// The demo's pictures. Canned answers and the tour name them by web addresses on a reserved host
// that never resolves; while the demo is on they are read from the application's assets
// ("assets/prova/media/<name>.webp") instead of the network. Any other address is left to the
// caller, who fetches it as usual.
//
//   if (auto asset = vl::assetDellaProva(url)) pixmap.load(vl::fileDiAsset(*asset));

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

// The asset path ("assets/prova/media/finale-ettore.webp") of a demo picture's address; none when
// the address is not on the demo media base or its name is not a plain "name.webp".
std::optional<QString> assetDellaProva(const QString& indirizzo);

// The file of an asset path ("assets/..."), in the application's asset folder.
QString fileDiAsset(const QString& asset);

// While the demo is on and the address is a demo picture: the asset's bytes, read on a worker
// (a missing asset throws std::runtime_error). Otherwise none: the caller fetches the address.
QCoro::Task<std::optional<QByteArray>> byteDellaProva(QString indirizzo);

// Where a screen takes a remote picture from: the asset while the demo is on and the address is a
// demo picture, else the network address. Scaled to `larghezzaCache` pixels wide when given.
struct FonteImmagine {
    std::optional<QString> asset;
    QUrl rete;
    std::optional<int> larghezzaCache;

    // The asset picture (scaled as asked); a null image for a network source or a missing asset.
    QImage immagineDellAsset() const;
};
FonteImmagine immagineDiRete(const QString& indirizzo, std::optional<int> larghezzaCache = std::nullopt);

} // namespace vl
