#include "vl_studio/features/conversations/studio_chat/studio_chat_media.h"

#include "vl_studio/features/conversations/studio_chat/registratore_vocale.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_address.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_panel.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_repository.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vl_studio/shared/dialogs/scelta_immagine.h"
#include "vl_studio/core/utils/byte_leggibili.h"
#include "vel_kit/i18n/s.h"
#include "platform/async/run_on_worker.h"
#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QFile>
#include <QTimer>


#include <algorithm>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kLarghezzaFoto = 1600;

QString testoMedia(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

QString troppoGrande()
{
    return S::current().t(QStringLiteral("conversations.studio_file_troppo_grande"),
                          {{QStringLiteral("max"), byteLeggibili(kMaxFileChatStudio)}});
}

// The notice of a failure: the cap's own clear text, else the send error with the phrase.
QString testoDelFallimento(const std::exception_ptr& errore)
{
    try {
        std::rethrow_exception(errore);
    } catch (const FileChatStudioTroppoGrande&) {
        return troppoGrande();
    } catch (...) {
    }
    return testoMedia("conversations.send_error") + QStringLiteral(": ") + fraseErrore(errore);
}

}

std::optional<ImmagineScelta> leggiFotoChatStudio(const QString& percorso)
{
    QFile file(percorso);
    if (file.size() > kMaxFileChatStudio)
        throw FileChatStudioTroppoGrande();
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the picked file cannot be read");
    const std::optional<ImmagineAdattata> adattata = adattaImmagine(file.readAll(), kLarghezzaFoto);
    if (!adattata)
        throw std::runtime_error("the picked file is not a picture");
    return ImmagineScelta{adattata->bytes, adattata->mediaType};
}

namespace {
} // namespace

FileChatStudioTroppoGrande::FileChatStudioTroppoGrande()
    : std::runtime_error("studio chat file over the size cap")
{
}

QCoro::Task<std::optional<ImmagineScelta>> scegliImmagineDalSistema(QWidget* context)
{
    const QString percorso = co_await scegliFileImmagine(context);
    if (percorso.isEmpty())
        co_return std::nullopt;
    const std::optional<ImmagineScelta> letta = co_await velplat::runOnWorker(&leggiFotoChatStudio, percorso);
    co_return letta;
}

double livelloDaAmpiezza(double db)
{
    return std::clamp((db + 60.0) / 60.0, 0.0, 1.0);
}

QList<double> conNuovoCampione(QList<double> campioni, double livello)
{
    campioni.append(livello);
    if (campioni.size() > kCampioniLivello)
        campioni = campioni.mid(campioni.size() - kCampioniLivello);
    return campioni;
}

std::optional<QByteArray> leggiVocale(const QString& percorso)
{
    if (percorso.isEmpty())
        return std::nullopt;
    QFile file(percorso);
    if (!file.exists())
        return std::nullopt;
    if (file.size() > kMaxFileChatStudio)
        throw FileChatStudioTroppoGrande();
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the recording cannot be read");
    return file.readAll();
}

StudioChatMedia::StudioChatMedia(StudioChatPanel* panel, std::unique_ptr<RegistratoreVocale> registratore,
                                 ScegliImmagine scegli, std::function<qint64()> oraMs)
    : QObject(panel)
    , m_panel(panel)
    , m_registratore(std::move(registratore))
    , m_scegli(std::move(scegli))
    , m_oraMs(std::move(oraMs))
{
}

StudioChatMedia::~StudioChatMedia()
{
    chiudi();
}

QCoro::Task<> StudioChatMedia::sendImage()
{
    if (!m_panel || m_panel->isSending())
        co_return;
    QPointer<StudioChatMedia> self(this);
    const std::shared_ptr<const StudioChatRepository> repository = m_panel->repository();
    const StudioChatAddress address = m_panel->address();
    std::exception_ptr fallimento;
    bool impostato = false;
    try {
        const ScegliImmagine scegli = m_scegli;
        const std::optional<ImmagineScelta> scelta = co_await scegli(m_panel);
        if (!scelta || !self || !m_panel)
            co_return;
        m_panel->setSending(true);
        impostato = true;
        const std::optional<Json> risposta = m_panel->replyTarget();
        const QString mime = scelta->mimeType.isEmpty() ? QStringLiteral("image/jpeg") : scelta->mimeType;
        Json body = address.mediaBody("image_base64", scelta->bytes, mime, risposta ? &*risposta : nullptr);
        co_await repository->sendMedia(address, std::move(body));
        if (self && m_panel) {
            m_panel->clearReplyTarget();
            m_panel->refreshMessages(true);
        }
    } catch (...) {
        fallimento = std::current_exception();
    }
    if (!self || !m_panel)
        co_return;
    if (fallimento)
        m_panel->mostraErrore(testoDelFallimento(fallimento));
    if (impostato)
        m_panel->setSending(false);
}

QCoro::Task<> StudioChatMedia::toggleVoiceRecord()
{
    if (!m_panel || m_panel->isSending())
        co_return;
    QPointer<StudioChatMedia> self(this);
    if (m_recording) {
        QString percorso;
        try {
            percorso = co_await m_registratore->ferma();
        } catch (...) {
            percorso.clear();
        }
        if (!self)
            co_return;
        // The recorder is told where to write; only that file is ours to send and delete.
        if (percorso != m_percorsoInCorso && !m_percorsoInCorso.isEmpty())
            percorso = m_percorsoInCorso;
        m_percorsoInCorso.clear();
        fermaTimer();
        m_recording = false;
        m_livelli.clear();
        Q_EMIT statoCambiato();
        if (!percorso.isEmpty())
            co_await uploadVoiceRecording(percorso);
        co_return;
    }
    if (!m_registratore) {
        m_panel->mostraErrore(testoMedia("conversations.voice_mic_denied"));
        co_return;
    }
    const bool permesso = co_await m_registratore->chiediPermesso();
    if (!self || !m_panel)
        co_return;
    if (!permesso) {
        m_panel->mostraErrore(testoMedia("conversations.voice_mic_denied"));
        co_return;
    }
    std::exception_ptr fallimento;
    try {
        const QString percorso = percorsoNuovoVocale(m_oraMs());
        const bool consentito = co_await m_registratore->haPermesso();
        if (!consentito || !self)
            co_return;
        co_await m_registratore->avvia(percorso);
        if (!self)
            co_return;
        m_percorsoInCorso = percorso;
        m_livelli.clear();
        fermaTimer();
        m_timer = new QTimer(this);
        m_timer->setInterval(80);
        connect(m_timer, &QTimer::timeout, this, [this] { velplat::start(campionaLivello()); });
        m_timer->start();
        m_recording = true;
        Q_EMIT statoCambiato();
    } catch (...) {
        fallimento = std::current_exception();
    }
    if (fallimento && self && m_panel)
        m_panel->mostraErrore(testoDelFallimento(fallimento));
}

QCoro::Task<> StudioChatMedia::uploadVoiceRecording(QString percorso)
{
    if (!m_panel)
        co_return;
    QPointer<StudioChatMedia> self(this);
    const std::shared_ptr<const StudioChatRepository> repository = m_panel->repository();
    const StudioChatAddress address = m_panel->address();
    m_panel->setSending(true);
    std::exception_ptr fallimento;
    bool vuoto = false;
    try {
        std::optional<QByteArray> bytes;
        try {
            bytes = leggiVocale(percorso);
        } catch (...) {
            // Nothing is retried, so an unreadable or oversized recording goes too.
            cancellaVocale(percorso);
            throw;
        }
        cancellaVocale(percorso);
        if (bytes && !bytes->isEmpty()) {
            co_await repository->sendMedia(address, address.mediaBody("audio_base64", *bytes, QStringLiteral("audio/mp4"),
                                                                       nullptr));
            if (self && m_panel)
                m_panel->refreshMessages(true);
        } else {
            vuoto = true;
        }
    } catch (...) {
        fallimento = std::current_exception();
    }
    if (!self || !m_panel)
        co_return;
    if (vuoto)
        m_panel->mostraErrore(testoMedia("conversations.voice_empty"));
    else if (fallimento)
        m_panel->mostraErrore(testoDelFallimento(fallimento));
    m_panel->setSending(false);
}

QCoro::Task<> StudioChatMedia::campionaLivello()
{
    if (!m_recording || !m_registratore)
        co_return;
    QPointer<StudioChatMedia> self(this);
    try {
        const double db = co_await m_registratore->ampiezza();
        if (!self || !m_recording)
            co_return;
        m_livelli = conNuovoCampione(m_livelli, livelloDaAmpiezza(db));
        Q_EMIT statoCambiato();
    } catch (...) {
        // One lost sample is not worth a notice.
    }
}

void StudioChatMedia::fermaTimer()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

void StudioChatMedia::chiudi()
{
    fermaTimer();
    if (!m_registratore)
        return;
    if (m_recording) {
        m_recording = false;
        // Stopped without waiting; the file is not sent.
        auto registratore = std::shared_ptr<RegistratoreVocale>(std::move(m_registratore));
        const QString percorso = m_percorsoInCorso;
        m_percorsoInCorso.clear();
        velplat::start([](std::shared_ptr<RegistratoreVocale> r, QString file) -> QCoro::Task<> {
            try {
                co_await r->ferma();
            } catch (...) {
            }
            cancellaVocale(file);
            r->rilascia();
        }(std::move(registratore), percorso));
        return;
    }
    m_registratore->rilascia();
    m_registratore.reset();
}

} // namespace vl::conversations
