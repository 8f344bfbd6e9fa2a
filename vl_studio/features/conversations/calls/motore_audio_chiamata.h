#pragma once
// The audio engine of one WhatsApp voice call, as the call state machines drive it: it makes
// the local SDP offer or answer (complete, candidates gathered: signalling is not trickled),
// applies the client's answer, mutes, switches the speaker and releases everything. Each call
// gets a fresh engine from the factory of motoreAudioChiamataProvider; an engine is finished
// after chiudi. Engines are shared: a running step keeps its engine alive.

#include "platform/state/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vl::conversations {

enum class MotivoNoAudio {
    microfono,   // the microphone stream could not be opened
    connessione, // the peer connection, the negotiation or the engine itself failed
};

class ErroreAudioChiamata : public std::runtime_error {
public:
    ErroreAudioChiamata(MotivoNoAudio motivo, QString dettaglio);

    MotivoNoAudio motivo() const { return m_motivo; }
    // The failure's text, "chiusa" or "sdp vuota".
    const QString& dettaglio() const { return m_dettaglio; }

private:
    MotivoNoAudio m_motivo;
    QString m_dettaglio;
};

class MotoreAudioChiamata {
public:
    virtual ~MotoreAudioChiamata() = default;

    // The local offer. Throws ErroreAudioChiamata.
    virtual QCoro::Task<QString> preparaOfferta() = 0;
    // The local answer to the caller's offer. Throws ErroreAudioChiamata.
    virtual QCoro::Task<QString> rispondiAOfferta(QString offerta) = 0;
    // Sets the client's answer; throws ErroreAudioChiamata(connessione). Nothing once closed.
    virtual QCoro::Task<> applicaRisposta(QString risposta) = 0;
    // Never fail.
    virtual QCoro::Task<> muto(bool acceso) = 0;
    virtual QCoro::Task<> altoparlante(bool acceso) = 0;
    // Releases everything; a second call finds nothing to release.
    virtual QCoro::Task<> chiudi() = 0;
};

using FabbricaMotoreAudio = std::function<std::shared_ptr<MotoreAudioChiamata>()>;

// The factory the call screens call once per call. Without an override it makes engines
// with no platform channel behind them, which fail with `connessione`; the application
// overrides it with engines on its own channel.
extern const velplat::Provider<FabbricaMotoreAudio> motoreAudioChiamataProvider;

} // namespace vl::conversations
