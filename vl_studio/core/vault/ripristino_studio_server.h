#pragma once
// Sending a snapshot's studio index ("indice/studio.json") back to the back end, which puts it
// into its tables, and reading the reply. The bytes travel unchanged.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

// Requested under "/dash".
inline constexpr char kPercorsoRipristinoStudio[] = "/backup/ripristino-studio";

enum class MotivoRimessaStudio { rimesso, rifiutato, nonAutorizzato, rete, errore };
// "MotivoRimessaStudio.<name>".
QString nomeDi(MotivoRimessaStudio motivo);

struct EsitoRimessaStudio {
    MotivoRimessaStudio motivo = MotivoRimessaStudio::errore;
    std::optional<QString> errore;
    bool operator==(const EsitoRimessaStudio&) const = default;
};

// A reply of the back end: status (0 when it had none) and body bytes.
struct RispostaRimessaStudio {
    int status = 0;
    std::optional<QByteArray> corpo;
};

// POSTs `corpo` as it is, as "application/json" with its content length, to `percorso` under
// "/dash" with the session's headers. Every status below 600 is a reply; nothing when the HTTP
// client itself failed (no answer, time-out, a status of 600 or more); other failures pass on.
using InvioRimessaStudio =
    std::function<QCoro::Task<std::optional<RispostaRimessaStudio>>(QString percorso, QByteArray corpo)>;

EsitoRimessaStudio leggiRispostaRimessaStudio(int status, const std::optional<QByteArray>& corpo);

class RipristinoStudioServer {
public:
    explicit RipristinoStudioServer(InvioRimessaStudio invia);

    // Never fails for an HTTP reason.
    QCoro::Task<EsitoRimessaStudio> rimetti(QByteArray indice) const;

private:
    InvioRimessaStudio m_invia;
};

} // namespace vl
