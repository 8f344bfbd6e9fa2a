#pragma once
// Photos and voice notes of a studio thread: picking and sending a photo, recording, sampling
// the input level and sending the recording. Both go as one JSON request with the file in
// base64, so each file is held to a named cap before it is read or sent.
//
// Owned by the panel; shares its sending flag, reply target and refresh through the panel.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QTimer;
class QWidget;

namespace vl::conversations {

class RegistratoreVocale;
class StudioChatPanel;

// Largest photo or recording the studio chat sends (it travels whole inside one request).
inline constexpr qint64 kMaxFileChatStudio = 10 * 1024 * 1024;
// Level samples kept for the composer's waveform.
inline constexpr int kCampioniLivello = 40;

struct ImmagineScelta {
    QByteArray bytes;
    QString mimeType; // empty when the picker gives none
};

// A picked file or a recording larger than kMaxFileChatStudio.
class FileChatStudioTroppoGrande : public std::runtime_error {
public:
    FileChatStudioTroppoGrande();
};

// None when the user cancelled.
using ScegliImmagine = std::function<QCoro::Task<std::optional<ImmagineScelta>>(QWidget* context)>;

// The system's file chooser: refuses a file over the cap before reading it, scales the photo to
// at most 1,600 pixels wide and re-compresses it at quality 85.
QCoro::Task<std::optional<ImmagineScelta>> scegliImmagineDalSistema(QWidget* context);

// A picked photo file: refused over the cap before it is read, scaled to 1,600 pixels wide at
// most. Throws FileChatStudioTroppoGrande, or std::runtime_error for an unreadable picture.
std::optional<ImmagineScelta> leggiFotoChatStudio(const QString& percorso);

// The level 0..1 of an amplitude in dB below full scale: (a + 60) / 60, limited.
double livelloDaAmpiezza(double db);
// The samples after appending `livello`, keeping the last kCampioniLivello.
QList<double> conNuovoCampione(QList<double> campioni, double livello);

// The recording's bytes: a whole file under the cap; none for an empty path or a missing file.
// Throws FileChatStudioTroppoGrande over the cap.
std::optional<QByteArray> leggiVocale(const QString& percorso);

class StudioChatMedia final : public QObject {
    Q_OBJECT
public:
    StudioChatMedia(StudioChatPanel* panel, std::unique_ptr<RegistratoreVocale> registratore, ScegliImmagine scegli,
                    std::function<qint64()> oraMs);
    ~StudioChatMedia() override;

    bool recording() const { return m_recording; }
    const QList<double>& levels() const { return m_livelli; }

    // The composer's attach action.
    QCoro::Task<> sendImage();
    // The composer's microphone action: starts a recording, or stops and sends it.
    QCoro::Task<> toggleVoiceRecord();
    QCoro::Task<> uploadVoiceRecording(QString percorso);
    // One 80 ms sample of the input level.
    QCoro::Task<> campionaLivello();

    // The panel closes: a running recording is stopped, not sent, and deleted.
    void chiudi();

Q_SIGNALS:
    void statoCambiato();

private:
    void fermaTimer();

    QPointer<StudioChatPanel> m_panel;
    std::unique_ptr<RegistratoreVocale> m_registratore;
    ScegliImmagine m_scegli;
    std::function<qint64()> m_oraMs;
    bool m_recording = false;
    QString m_percorsoInCorso;
    QList<double> m_livelli;
    QTimer* m_timer = nullptr;
};

} // namespace vl::conversations
