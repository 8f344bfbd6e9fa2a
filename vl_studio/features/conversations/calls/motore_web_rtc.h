#pragma once
// The call audio engine over the platform's WebRTC engine, reached on the channel
// "vl_studio/webrtc": one audio-only peer connection, the microphone out, the client's voice
// back. Candidates are gathered for at most `attesaCandidati`, then the whole SDP goes back.
//
// A platform without a WebRTC engine answers "unavailable" (or has no native side at all):
// that is the engine missing, not the microphone, and fails with `connessione`.

#include "vl_studio/features/conversations/calls/motore_audio_chiamata.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace quadro {
class BinaryMessenger;
class EncodableValue;
} // namespace quadro

namespace vl::conversations {

inline constexpr char kCanaleWebRtc[] = "vl_studio/webrtc";
// The one public STUN server the peer connection asks for its public address.
inline constexpr char kStunPredefinito[] = "stun:stun.l.google.com:19302";

class MotoreWebRtc final : public MotoreAudioChiamata, public std::enable_shared_from_this<MotoreWebRtc> {
public:
    struct Opzioni {
        std::chrono::milliseconds attesaCandidati{3000};
        QString stun = QString::fromLatin1(kStunPredefinito);
    };

    // `messenger` is the application end of the engine's channels; null means no platform.
    static std::shared_ptr<MotoreWebRtc> crea(quadro::BinaryMessenger* messenger, Opzioni opzioni);
    static std::shared_ptr<MotoreWebRtc> crea(quadro::BinaryMessenger* messenger);

    QCoro::Task<QString> preparaOfferta() override;
    QCoro::Task<QString> rispondiAOfferta(QString offerta) override;
    QCoro::Task<> applicaRisposta(QString risposta) override;
    QCoro::Task<> muto(bool acceso) override;
    QCoro::Task<> altoparlante(bool acceso) override;
    QCoro::Task<> chiudi() override;

    bool chiusa() const { return m_chiusa; }

    struct Stato;

private:
    MotoreWebRtc(quadro::BinaryMessenger* messenger, Opzioni opzioni);

    QCoro::Task<QString> prepara(std::optional<QString> offerta);
    QCoro::Task<quadro::EncodableValue> invoca(QString metodo, quadro::EncodableValue argomenti);
    QCoro::Task<> seChiusaRilascia();
    // Plays the client's stream on the renderer; a failure is only logged.
    QCoro::Task<> ascolta(QString flusso);

    quadro::BinaryMessenger* m_messenger;
    Opzioni m_opzioni;
    bool m_chiusa = false;
    std::shared_ptr<Stato> m_stato;
};

// The factory of engines on `messenger`'s channel, for motoreAudioChiamataProvider.
FabbricaMotoreAudio fabbricaMotoreWebRtc(quadro::BinaryMessenger* messenger);

} // namespace vl::conversations
