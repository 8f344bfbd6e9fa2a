#pragma once
// Beside a media message sent to a client, an envelope of kind media for the studio's other
// devices: it carries the pointer (with the blob's content key) and the caption, and shares the
// message's client message id so that it joins the server's message row. Written after the
// server send and never making it fail.

#include "vl_studio/core/media/encrypted_media_client.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

class MemoriaBuste;
class SessioneBuste;

enum class MotivoBustaClienteAssente { rareveDconosciuto, giunturaAssente, convRefSconosciuto, codaChiusa };

// "MotivoBustaClienteAssente.<name>".
QString nomeDi(MotivoBustaClienteAssente motivo);

struct EsitoBustaCliente {
    // Why no envelope was written; nothing when it was.
    std::optional<MotivoBustaClienteAssente> motivo;
};

class InvioClienteBuste {
public:
    using Invio = std::function<QCoro::Task<nlohmann::ordered_json>()>;

    // `memoria` is the envelope intake's; both it and the session may be shared with it.
    InvioClienteBuste(std::shared_ptr<SessioneBuste> sessione, QString studioId,
                      std::shared_ptr<const MemoriaBuste> memoria);

    // Runs the server send; once it has succeeded, writes the envelope. The send's failure
    // passes on (no envelope then); the envelope's never does.
    QCoro::Task<nlohmann::ordered_json> mandaMedia(MediaMessage messaggio, Invio invio,
                                                   QList<nlohmann::ordered_json> righeMessaggi, QString chiaveCliente);
    // Never throws.
    QCoro::Task<EsitoBustaCliente> scriviBustaDelMedia(MediaMessage messaggio,
                                                       QList<nlohmann::ordered_json> righeMessaggi,
                                                       QString chiaveCliente);

private:
    std::shared_ptr<SessioneBuste> m_sessione;
    QString m_studioId;
    std::shared_ptr<const MemoriaBuste> m_memoria;
};

} // namespace vl
