#include "vl_studio/features/conversations/calls/motore_web_rtc.h"

#include "vl_studio/core/utils/carico_condiviso.h"

#include "platform/async/timeout_error.h"
#include "platform/async/zone_handler.h"
#include "platform/async/with_timeout.h"
#include "platform/quadro/event_channel.h"
#include "platform/quadro/method_channel.h"

#include <QDebug>
#include <QStringList>

namespace vl::conversations {

namespace {

using quadro::EncodableList;
using quadro::EncodableMap;
using quadro::EncodableValue;

const QString kNonDisponibile = QStringLiteral("unavailable");

QString testoDi(const EncodableValue& valore)
{
    if (const auto* testo = valore.getIf<QString>())
        return *testo;
    if (const auto* intero = valore.getIf<int32_t>())
        return QString::number(*intero);
    if (const auto* lungo = valore.getIf<int64_t>())
        return QString::number(*lungo);
    return {};
}

EncodableValue membro(const EncodableValue& mappa, const char* chiave)
{
    if (const auto* m = mappa.getIf<EncodableMap>()) {
        const auto it = m->find(EncodableValue(chiave));
        if (it != m->end())
            return it->second;
    }
    return {};
}

QStringList testi(const EncodableValue& lista)
{
    QStringList out;
    if (const auto* l = lista.getIf<EncodableList>()) {
        for (const EncodableValue& v : *l) {
            const QString t = testoDi(v);
            if (!t.isEmpty())
                out << t;
        }
    }
    return out;
}

EncodableMap mappa(std::initializer_list<std::pair<const char*, EncodableValue>> voci)
{
    EncodableMap m;
    for (const auto& [chiave, valore] : voci)
        m.emplace(EncodableValue(chiave), valore);
    return m;
}

EncodableValue vincoliAudio()
{
    return mappa({{"audio", true}, {"video", false}});
}

EncodableValue configurazione(const QString& stun)
{
    const EncodableMap server = mappa({{"urls", EncodableValue(EncodableList{EncodableValue(stun)})}});
    return mappa({{"configuration", mappa({{"sdpSemantics", "unified-plan"},
                                           {"iceServers", EncodableValue(EncodableList{EncodableValue(server)})}})},
                  {"constraints", EncodableMap{}}});
}

EncodableValue soloPeer(const QString& peer)
{
    return mappa({{"peerConnectionId", peer}});
}

EncodableValue conDescrizione(const QString& peer, const QString& sdp, const char* tipo)
{
    return mappa({{"peerConnectionId", peer}, {"description", mappa({{"sdp", sdp}, {"type", tipo}})}});
}

EncodableValue conVincoliSdp(const QString& peer)
{
    return mappa({{"peerConnectionId", peer},
                  {"constraints", mappa({{"offerToReceiveAudio", true}, {"offerToReceiveVideo", false}})}});
}

EncodableValue traccia(const QString& peer, const QString& track, const QString& stream)
{
    return mappa({{"peerConnectionId", peer}, {"trackId", track},
                  {"streamIds", EncodableValue(EncodableList{EncodableValue(stream)})}});
}

EncodableValue unValore(const char* chiave, EncodableValue valore)
{
    return mappa({{chiave, std::move(valore)}});
}

EncodableValue accendiTraccia(const QString& track, bool acceso)
{
    return mappa({{"trackId", track}, {"enabled", acceso}});
}

EncodableValue sorgente(const QString& renderer, const QString& stream)
{
    return mappa({{"rendererId", renderer}, {"streamId", stream}});
}

// The platform's failure as text: its code and message, never its details.
QString testoGuasto(const std::exception_ptr& errore)
{
    try {
        std::rethrow_exception(errore);
    } catch (const quadro::PlatformException& e) {
        return e.code() + (e.message().isEmpty() ? QString() : QStringLiteral(": ") + e.message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

// The platform has no WebRTC engine at all: no native side, or one that says so.
bool senzaMotore(const std::exception_ptr& errore)
{
    try {
        std::rethrow_exception(errore);
    } catch (const quadro::MissingPluginException&) {
        return true;
    } catch (const quadro::PlatformException& e) {
        return e.code() == kNonDisponibile;
    } catch (...) {
        return false;
    }
}

} // namespace

struct MotoreWebRtc::Stato {
    std::optional<QString> stream;
    QStringList tracceAudio;
    QStringList tracce;
    std::optional<QString> peer;
    std::optional<QString> renderer;
    std::unique_ptr<quadro::EventSubscription> eventi;
};

ErroreAudioChiamata::ErroreAudioChiamata(MotivoNoAudio motivo, QString dettaglio)
    : std::runtime_error(motivo == MotivoNoAudio::microfono ? "ErroreAudioChiamata(microfono)"
                                                            : "ErroreAudioChiamata(connessione)")
    , m_motivo(motivo)
    , m_dettaglio(std::move(dettaglio))
{
}

MotoreWebRtc::MotoreWebRtc(quadro::BinaryMessenger* messenger, Opzioni opzioni)
    : m_messenger(messenger)
    , m_opzioni(std::move(opzioni))
    , m_stato(std::make_shared<Stato>())
{
}

std::shared_ptr<MotoreWebRtc> MotoreWebRtc::crea(quadro::BinaryMessenger* messenger, Opzioni opzioni)
{
    return std::shared_ptr<MotoreWebRtc>(new MotoreWebRtc(messenger, std::move(opzioni)));
}

std::shared_ptr<MotoreWebRtc> MotoreWebRtc::crea(quadro::BinaryMessenger* messenger)
{
    return crea(messenger, Opzioni{});
}

QCoro::Task<EncodableValue> MotoreWebRtc::invoca(QString metodo, EncodableValue argomenti)
{
    if (!m_messenger)
        throw quadro::MissingPluginException(QString::fromLatin1(kCanaleWebRtc), metodo);
    quadro::MethodChannel canale(m_messenger, QString::fromLatin1(kCanaleWebRtc));
    EncodableValue risposta = co_await canale.invoke(std::move(metodo), std::move(argomenti));
    co_return risposta;
}

QCoro::Task<QString> MotoreWebRtc::preparaOfferta()
{
    return prepara(std::nullopt);
}

QCoro::Task<QString> MotoreWebRtc::rispondiAOfferta(QString offerta)
{
    return prepara(std::move(offerta));
}

QCoro::Task<> MotoreWebRtc::seChiusaRilascia()
{
    if (!m_chiusa)
        co_return;
    co_await chiudi();
    throw ErroreAudioChiamata(MotivoNoAudio::connessione, QStringLiteral("chiusa"));
}

QCoro::Task<QString> MotoreWebRtc::prepara(std::optional<QString> offerta)
{
    const std::shared_ptr<MotoreWebRtc> self = shared_from_this();
    const std::shared_ptr<Stato> stato = m_stato;
    std::exception_ptr guasto;
    // 1. The microphone. An engine that is missing altogether is no microphone problem.
    try {
        const EncodableValue flusso = co_await invoca(QStringLiteral("getUserMedia"),
                                                      unValore("constraints", vincoliAudio()));
        stato->stream = testoDi(membro(flusso, "streamId"));
        stato->tracceAudio = testi(membro(flusso, "audioTracks"));
        stato->tracce = stato->tracceAudio + testi(membro(flusso, "videoTracks"));
    } catch (...) {
        guasto = std::current_exception();
    }
    if (guasto) {
        const MotivoNoAudio motivo = senzaMotore(guasto) ? MotivoNoAudio::connessione : MotivoNoAudio::microfono;
        throw ErroreAudioChiamata(motivo, testoGuasto(guasto));
    }
    auto raccolta = std::make_shared<CaricoCondiviso>();
    QString sdp;
    try {
        co_await seChiusaRilascia();
        // 3. The peer connection and its events.
        const EncodableValue creata = co_await invoca(QStringLiteral("createPeerConnection"),
                                                      configurazione(m_opzioni.stun));
        const QString peer = testoDi(membro(creata, "peerConnectionId"));
        stato->peer = peer;
        // The subscription lives in the engine's state: it must not keep the engine alive.
        std::weak_ptr<MotoreWebRtc> debole = self;
        quadro::EventCallbacks callbacks;
        callbacks.onEvent = [debole, raccolta](const EncodableValue& evento) {
            const QString tipo = testoDi(membro(evento, "event"));
            if (tipo == QLatin1String("iceGatheringState")) {
                if (testoDi(membro(evento, "state")) == QLatin1String("complete") && !raccolta->finito())
                    raccolta->concludi(nullptr);
            } else if (tipo == QLatin1String("onTrack")) {
                const QStringList flussi = testi(membro(evento, "streams"));
                if (const auto motore = debole.lock(); motore && !flussi.isEmpty())
                    velplat::start(motore->ascolta(flussi.first()));
            }
        };
        stato->eventi = quadro::EventChannel(m_messenger, QString::fromLatin1(kCanaleWebRtc) + QStringLiteral("/peer/") + peer)
                            .listen({}, std::move(callbacks));
        // 4. The renderer that plays the client's voice.
        const EncodableValue renderer = co_await invoca(QStringLiteral("createRenderer"), {});
        stato->renderer = testoDi(membro(renderer, "rendererId"));
        // 5. The microphone's tracks go out.
        for (const QString& track : stato->tracceAudio)
            co_await invoca(QStringLiteral("addTrack"), traccia(peer, track, stato->stream.value_or(QString())));
        // 7. The negotiation step.
        QString tipo = QStringLiteral("offer");
        if (offerta) {
            co_await invoca(QStringLiteral("setRemoteDescription"), conDescrizione(peer, *offerta, "offer"));
            tipo = QStringLiteral("answer");
        }
        const QString crea = offerta ? QStringLiteral("createAnswer") : QStringLiteral("createOffer");
        const EncodableValue descrizione = co_await invoca(crea, conVincoliSdp(peer));
        const QString primoSdp = testoDi(membro(descrizione, "sdp"));
        co_await invoca(QStringLiteral("setLocalDescription"),
                        conDescrizione(peer, primoSdp, tipo == QLatin1String("offer") ? "offer" : "answer"));
        // 8. Candidates, for a bounded time; running out is no failure.
        try {
            co_await velplat::withTimeout(raccolta->attendi(), m_opzioni.attesaCandidati);
        } catch (const velplat::TimeoutError&) {
        }
        co_await seChiusaRilascia();
        // 10. The whole local description.
        const EncodableValue corrente = co_await invoca(QStringLiteral("getLocalDescription"), soloPeer(peer));
        sdp = testoDi(membro(corrente, "sdp"));
        if (corrente.isNull())
            sdp = primoSdp;
    } catch (const ErroreAudioChiamata&) {
        guasto = std::current_exception();
    } catch (...) {
        guasto = std::make_exception_ptr(ErroreAudioChiamata(MotivoNoAudio::connessione,
                                                             testoGuasto(std::current_exception())));
    }
    // A gathering wait that timed out must not stay suspended for ever.
    if (!raccolta->finito())
        raccolta->concludi(nullptr);
    if (guasto)
        std::rethrow_exception(guasto);
    if (sdp.isEmpty())
        throw ErroreAudioChiamata(MotivoNoAudio::connessione, QStringLiteral("sdp vuota"));
    co_return sdp;
}

QCoro::Task<> MotoreWebRtc::ascolta(QString flusso)
{
    const std::shared_ptr<MotoreWebRtc> self = shared_from_this();
    if (!m_stato->renderer || m_chiusa)
        co_return;
    try {
        co_await invoca(QStringLiteral("rendererSetSrcObject"), sorgente(*m_stato->renderer, flusso));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[chiamata_wa] voce del cliente non collegata: ")
                                  + testoGuasto(std::current_exception());
    }
}

QCoro::Task<> MotoreWebRtc::applicaRisposta(QString risposta)
{
    const std::shared_ptr<MotoreWebRtc> self = shared_from_this();
    if (!m_stato->peer || m_chiusa)
        co_return;
    std::exception_ptr guasto;
    try {
        co_await invoca(QStringLiteral("setRemoteDescription"), conDescrizione(*m_stato->peer, risposta, "answer"));
    } catch (...) {
        guasto = std::current_exception();
    }
    if (guasto)
        throw ErroreAudioChiamata(MotivoNoAudio::connessione, testoGuasto(guasto));
}

QCoro::Task<> MotoreWebRtc::muto(bool acceso)
{
    const std::shared_ptr<MotoreWebRtc> self = shared_from_this();
    if (!m_stato->stream)
        co_return;
    const QStringList tracce = m_stato->tracceAudio;
    for (const QString& track : tracce) {
        try {
            co_await invoca(QStringLiteral("mediaStreamTrackSetEnable"), accendiTraccia(track, !acceso));
        } catch (...) {
            qDebug().noquote() << QStringLiteral("[chiamata_wa] muto non applicato: ")
                                      + testoGuasto(std::current_exception());
        }
    }
}

QCoro::Task<> MotoreWebRtc::altoparlante(bool acceso)
{
    const std::shared_ptr<MotoreWebRtc> self = shared_from_this();
    try {
        co_await invoca(QStringLiteral("enableSpeakerphone"), unValore("enable", acceso));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[chiamata_wa] altoparlante non disponibile: ")
                                  + testoGuasto(std::current_exception());
    }
}

QCoro::Task<> MotoreWebRtc::chiudi()
{
    const std::shared_ptr<MotoreWebRtc> self = shared_from_this();
    m_chiusa = true;
    const std::shared_ptr<Stato> stato = m_stato;
    const std::optional<QString> stream = std::exchange(stato->stream, std::nullopt);
    const std::optional<QString> peer = std::exchange(stato->peer, std::nullopt);
    const std::optional<QString> renderer = std::exchange(stato->renderer, std::nullopt);
    const QStringList tracce = std::exchange(stato->tracce, {});
    stato->tracceAudio.clear();
    stato->eventi.reset();
    if (stream) {
        for (const QString& track : tracce)
            co_await invoca(QStringLiteral("trackStop"), unValore("trackId", track));
        co_await invoca(QStringLiteral("streamDispose"), unValore("streamId", *stream));
    }
    if (peer)
        co_await invoca(QStringLiteral("peerConnectionClose"), soloPeer(*peer));
    if (renderer) {
        co_await invoca(QStringLiteral("rendererSetSrcObject"), sorgente(*renderer, QString()));
        co_await invoca(QStringLiteral("rendererDispose"), unValore("rendererId", *renderer));
    }
}

FabbricaMotoreAudio fabbricaMotoreWebRtc(quadro::BinaryMessenger* messenger)
{
    return [messenger]() -> std::shared_ptr<MotoreAudioChiamata> { return MotoreWebRtc::crea(messenger); };
}

const velplat::Provider<FabbricaMotoreAudio> motoreAudioChiamataProvider(
    QStringLiteral("motore_audio_chiamata"), [](velplat::Ref&) { return fabbricaMotoreWebRtc(nullptr); });

} // namespace vl::conversations
