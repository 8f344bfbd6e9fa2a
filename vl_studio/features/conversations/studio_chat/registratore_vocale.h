#pragma once
// The microphone of the studio chat's voice notes, as the panel sees it. The application binds
// it to the audio recorder plugin's channel; without that (tests, a build without the plugin)
// no recorder is available and a voice note is refused as "microphone denied".
//
// Recordings live in the private per-user folder ("vocali_chat_studio", 0700): each is deleted
// after its upload, after a failure, when the panel closes during a recording, and at start-up.

#include "platform/state/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace quadro {
class BinaryMessenger;
}

namespace vl::conversations {

class RegistratoreVocale {
public:
    virtual ~RegistratoreVocale() = default;
    // The platform's microphone permission, asked when needed.
    virtual QCoro::Task<bool> chiediPermesso() = 0;
    // The recorder's own view of the permission.
    virtual QCoro::Task<bool> haPermesso() = 0;
    // Starts recording AAC-LC in MPEG-4, 128 kbit/s, 44.1 kHz, two channels, with automatic gain,
    // echo cancellation and noise suppression off. Throws when it cannot start.
    virtual QCoro::Task<> avvia(QString percorso) = 0;
    // Stops; the recorded file's path, empty when there is none.
    virtual QCoro::Task<QString> ferma() = 0;
    // The current input level in dB below full scale (0 at full scale).
    virtual QCoro::Task<double> ampiezza() = 0;
    virtual void rilascia() = 0;
};

using FabbricaRegistratore = std::function<std::unique_ptr<RegistratoreVocale>()>;

// Makes one recorder per panel. The default makes none (empty function).
extern const velplat::Provider<FabbricaRegistratore> fabbricaRegistratoreProvider;
// The application's binding to the audio recorder plugin's channel.
velplat::ProviderOverride registratoreSulCanale(quadro::BinaryMessenger* messenger);

// The private folder of recordings (made on use, 0700).
QString cartellaVocaliChatStudio();
// "<folder>/studio_voice_<ms since 1970>.m4a".
QString percorsoNuovoVocale(qint64 msDal1970);
// Removes every recording left behind (start-up). Never throws.
void dimenticaVocaliChatStudio();
// Removes one recording when it lies in the private folder. Never throws.
void cancellaVocale(const QString& percorso);

} // namespace vl::conversations
