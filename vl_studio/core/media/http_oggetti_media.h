#pragma once
// The HTTP client of the object store that holds encrypted media blobs. Unlike the back end's
// client it streams: an upload is read from a file as it goes, and a download's body arrives
// piece by piece, so no whole blob is ever in memory. Every HTTP status is an answer; a request
// with no answer at all throws velplat::HttpTransportError. Redirects are followed.

#include "platform/http/http_types.h"
#include "vl_studio/core/media/media_byte_source.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace vl {

struct RispostaOggettoCaricato {
    int status = 0;
    // Small answers only (the object store's error documents); capped at 64 KiB.
    QByteArray corpo;
};

struct RispostaOggettoStream {
    int status = 0;
    // The body as it arrives; a connection lost in the middle fails the stream's next().
    std::unique_ptr<MediaByteSource> corpo;
};

struct LimitiOggettiMedia {
    std::chrono::milliseconds connessione{25000};
    // Without a byte moving in either direction for this long, the transfer is given up.
    std::chrono::milliseconds trasferimento{300000};
};

class HttpOggettiMedia {
public:
    using Limiti = LimitiOggettiMedia;
    // Asked before every request: while it says so (the guided demo) nothing is sent and the
    // request fails with no answer and the message "prova_solo_nel_tuo_studio".
    using Guardia = std::function<bool()>;

    explicit HttpOggettiMedia(Guardia guardia = {}, Limiti limiti = Limiti());
    ~HttpOggettiMedia();
    HttpOggettiMedia(const HttpOggettiMedia&) = delete;
    HttpOggettiMedia& operator=(const HttpOggettiMedia&) = delete;

    // PUT of the file at `percorso` (`lunghezza` bytes) as the body.
    QCoro::Task<RispostaOggettoCaricato> putFile(QUrl url, QString percorso, qint64 lunghezza,
                                                 velplat::HttpHeaderList intestazioni);
    // GET whose body is read as a stream once the status is known.
    QCoro::Task<RispostaOggettoStream> get(QUrl url, velplat::HttpHeaderList intestazioni);

private:
    void controllaGuardia(const QUrl& url) const;

    Guardia m_guardia;
    Limiti m_limiti;
    std::unique_ptr<QNetworkAccessManager> m_rete;
};

} // namespace vl
