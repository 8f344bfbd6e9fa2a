#include "plugins/audio_recorder/audio_recorder_plugin.h"

#include "platform/quadro/method_channel.h"
#include "platform/quadro/plugin_registrar.h"
#include "plugins/plugin_support/event_stream.h"
#include "plugins/plugin_support/plugin_support.h"

#include <QAudioInput>
#include <QAudioSource>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include <cmath>

namespace velplugins {
namespace {

// The level reported when there is no signal (or no recording).
constexpr double kSilenceDb = -160.0;

struct RecordingRequest {
    QString path;
    QMediaFormat::FileFormat fileFormat = QMediaFormat::Mpeg4Audio;
    QMediaFormat::AudioCodec codec = QMediaFormat::AudioCodec::AAC;
    int bitRate = 128000;
    int sampleRate = 44100;
    int channels = 2;
};

// Reads an optional positive integer no larger than `limit`; false when malformed.
bool readPositive(const quadro::EncodableValue& arguments, const char* key, int64_t limit, int& out)
{
    const auto* value = argument(arguments, key);
    if (!value || value->isNull())
        return true;
    if (!value->getIf<int32_t>() && !value->getIf<int64_t>())
        return false;
    const int64_t number = value->longValue();
    if (number <= 0 || number > limit)
        return false;
    out = int(number);
    return true;
}

// An empty message means `request` was filled.
QString parseStart(const quadro::EncodableValue& arguments, RecordingRequest& request)
{
    const auto* pathValue = argument(arguments, "path");
    const auto* path = pathValue ? pathValue->getIf<QString>() : nullptr;
    if (!path || !QDir::isAbsolutePath(*path))
        return QStringLiteral("start needs an absolute file path");
    if (!QFileInfo(*path).absoluteDir().exists())
        return QStringLiteral("the folder of the recording does not exist");
    request.path = QDir::cleanPath(*path);

    QString encoder = QStringLiteral("aacLc");
    if (const auto* value = argument(arguments, "encoder"); value && !value->isNull()) {
        if (!value->getIf<QString>())
            return QStringLiteral("encoder must be a string");
        encoder = *value->getIf<QString>();
    }
    if (encoder == QLatin1String("aacLc")) {
        request.fileFormat = QMediaFormat::Mpeg4Audio;
        request.codec = QMediaFormat::AudioCodec::AAC;
    } else if (encoder == QLatin1String("opus")) {
        request.fileFormat = QMediaFormat::Ogg;
        request.codec = QMediaFormat::AudioCodec::Opus;
    } else if (encoder == QLatin1String("wav")) {
        request.fileFormat = QMediaFormat::Wave;
        request.codec = QMediaFormat::AudioCodec::Wave;
    } else {
        return QStringLiteral("encoder must be aacLc, opus or wav");
    }
    if (!readPositive(arguments, "bitRate", 10'000'000, request.bitRate))
        return QStringLiteral("bitRate must be a positive integer");
    if (!readPositive(arguments, "sampleRate", 384'000, request.sampleRate))
        return QStringLiteral("sampleRate must be a positive integer");
    if (!readPositive(arguments, "numChannels", 8, request.channels))
        return QStringLiteral("numChannels must be between 1 and 8");
    return {};
}

class AudioRecorderPlugin final : public QObject {
public:
    explicit AudioRecorderPlugin(quadro::PluginRegistrar* registrar)
        : m_channel(registrar->messenger(), QStringLiteral("vl_studio/audio_recorder"))
        , m_stateEvents(registrar->messenger(), QStringLiteral("vl_studio/audio_recorder/state"))
    {
        m_channel.setMethodCallHandler([this](const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result) {
            handle(call, std::move(result));
        });
    }

    ~AudioRecorderPlugin() override
    {
        m_channel.setMethodCallHandler({});
        // No state event from the teardown below.
        m_stateEvents.close();
        m_pendingStops.clear();
        m_pendingStart.reset();
        release();
    }

private:
    bool isActive() const { return m_recorder && m_recorder->recorderState() != QMediaRecorder::StoppedState; }
    bool isPaused() const { return m_recorder && m_recorder->recorderState() == QMediaRecorder::PausedState; }

    void handle(const quadro::MethodCall& call, std::unique_ptr<quadro::MethodResult> result)
    {
        const QString& method = call.method;
        if (method == QLatin1String("hasPermission")) {
            // A desktop asks no permission: recording works when there is a microphone.
            result->success(!QMediaDevices::audioInputs().isEmpty());
        } else if (method == QLatin1String("start")) {
            start(call.arguments, std::move(result));
        } else if (method == QLatin1String("stop")) {
            stop(std::move(result), false);
        } else if (method == QLatin1String("cancel")) {
            stop(std::move(result), true);
        } else if (method == QLatin1String("pause")) {
            if (isActive() && !isPaused())
                m_recorder->pause();
            result->success();
        } else if (method == QLatin1String("resume")) {
            if (isPaused())
                m_recorder->record();
            result->success();
        } else if (method == QLatin1String("isRecording")) {
            // A paused recording is still a recording.
            result->success(isActive());
        } else if (method == QLatin1String("isPaused")) {
            result->success(isPaused());
        } else if (method == QLatin1String("getAmplitude")) {
            quadro::EncodableMap amplitude;
            amplitude[QStringLiteral("current")] = isActive() ? m_currentDb : kSilenceDb;
            amplitude[QStringLiteral("max")] = m_maxDb;
            result->success(amplitude);
        } else if (method == QLatin1String("dispose")) {
            // The file recorded so far is kept; the objects go once the recorder has stopped.
            m_releaseWhenStopped = true;
            if (isActive())
                m_recorder->stop();
            else
                release();
            result->success();
        } else {
            result->notImplemented();
        }
    }

    void start(const quadro::EncodableValue& arguments, std::unique_ptr<quadro::MethodResult> result)
    {
        RecordingRequest request;
        if (const QString message = parseStart(arguments, request); !message.isEmpty())
            return badArgs(*result, message);
        if (isActive() || !m_pendingStops.empty() || m_pendingStart)
            return result->error(QStringLiteral("busy"), QStringLiteral("a recording is already running"));
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return result->error(QStringLiteral("no_input_device"), QStringLiteral("no microphone is connected"));

        release();
        m_releaseWhenStopped = false;
        m_cancelled = false;
        // The recorder would otherwise pick another name beside an existing file.
        QFile::remove(request.path);
        m_path = request.path;

        m_session = std::make_unique<QMediaCaptureSession>();
        m_input = std::make_unique<QAudioInput>(device);
        m_recorder = std::make_unique<QMediaRecorder>();
        m_session->setAudioInput(m_input.get());
        m_session->setRecorder(m_recorder.get());
        QMediaFormat format(request.fileFormat);
        format.setAudioCodec(request.codec);
        m_recorder->setMediaFormat(format);
        m_recorder->setAudioBitRate(request.bitRate);
        m_recorder->setAudioSampleRate(request.sampleRate);
        m_recorder->setAudioChannelCount(request.channels);
        m_recorder->setOutputLocation(QUrl::fromLocalFile(request.path));
        connect(m_recorder.get(), &QMediaRecorder::recorderStateChanged, this, &AudioRecorderPlugin::onStateChanged);
        connect(m_recorder.get(), &QMediaRecorder::errorOccurred, this, [this](QMediaRecorder::Error, const QString& message) {
            qWarning().noquote() << "[audio_recorder] recording failed:" << message;
            failPendingStart(message);
        });
        // Answered once the recorder really records (or fails, e.g. without an encoder for
        // the format), so a caller never shows a recording that is not happening.
        m_pendingStart = std::move(result);
        startLevelMeter(device);
        m_recorder->record();
    }

    void failPendingStart(const QString& message)
    {
        if (!m_pendingStart)
            return;
        std::exchange(m_pendingStart, nullptr)->error(QStringLiteral("start_failed"), message);
        QMetaObject::invokeMethod(this, [this] { if (!isActive()) release(); }, Qt::QueuedConnection);
    }

    void stop(std::unique_ptr<quadro::MethodResult> result, bool cancel)
    {
        if (!isActive()) {
            if (cancel && !m_path.isEmpty() && m_pendingStops.empty()) {
                QFile::remove(m_path);
                m_path.clear();
            }
            return result->success();
        }
        m_cancelled = m_cancelled || cancel;
        // Answered once the recorder has finished writing the file.
        m_pendingStops.push_back(std::move(result));
        m_recorder->stop();
    }

    void onStateChanged(QMediaRecorder::RecorderState state)
    {
        if (state == QMediaRecorder::RecordingState && m_pendingStart)
            std::exchange(m_pendingStart, nullptr)->success();
        else if (state == QMediaRecorder::StoppedState)
            failPendingStart(QStringLiteral("the recorder stopped before recording"));
        switch (state) {
        case QMediaRecorder::RecordingState:
            m_stateEvents.send(QStringLiteral("record"));
            break;
        case QMediaRecorder::PausedState:
            m_stateEvents.send(QStringLiteral("pause"));
            break;
        case QMediaRecorder::StoppedState:
            m_stateEvents.send(QStringLiteral("stop"));
            break;
        }
        if (state != QMediaRecorder::StoppedState)
            return;
        stopLevelMeter();
        const QString file = m_recorder->actualLocation().isLocalFile() ? m_recorder->actualLocation().toLocalFile() : m_path;
        quadro::EncodableValue answer;
        if (m_cancelled) {
            QFile::remove(file);
            m_path.clear();
        } else if (QFileInfo(file).isFile()) {
            answer = file;
        }
        auto pending = std::move(m_pendingStops);
        m_pendingStops.clear();
        for (auto& result : pending)
            result->success(answer);
        if (m_releaseWhenStopped) {
            // Not from inside the recorder's own signal.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_releaseWhenStopped && !isActive())
                        release();
                },
                Qt::QueuedConnection);
        }
    }

    void startLevelMeter(const QAudioDevice& device)
    {
        m_currentDb = kSilenceDb;
        m_maxDb = kSilenceDb;
        // A second reader of the same microphone; the sound servers (PipeWire, PulseAudio)
        // share a source between clients.
        m_meter = std::make_unique<QAudioSource>(device, device.preferredFormat());
        QIODevice* samples = m_meter->start();
        if (!samples) {
            m_meter.reset();
            return;
        }
        connect(samples, &QIODevice::readyRead, this, [this, samples] {
            const QByteArray block = samples->readAll();
            const QAudioFormat format = m_meter->format();
            const int step = format.bytesPerSample();
            if (step <= 0)
                return;
            float peak = 0;
            for (qsizetype offset = 0; offset + step <= block.size(); offset += step)
                peak = std::max(peak, std::abs(format.normalizedSampleValue(block.constData() + offset)));
            m_currentDb = peak > 0 ? std::max(kSilenceDb, 20.0 * std::log10(double(peak))) : kSilenceDb;
            m_maxDb = std::max(m_maxDb, m_currentDb);
        });
    }

    void stopLevelMeter()
    {
        if (m_meter)
            m_meter->stop();
        m_meter.reset();
        m_currentDb = kSilenceDb;
    }

    void release()
    {
        stopLevelMeter();
        m_recorder.reset();
        m_input.reset();
        m_session.reset();
    }

    quadro::MethodChannel m_channel;
    EventStream m_stateEvents;

    // Destroyed in reverse: the recorder before the input before the session.
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    std::unique_ptr<QAudioSource> m_meter;
    std::vector<std::unique_ptr<quadro::MethodResult>> m_pendingStops;
    std::unique_ptr<quadro::MethodResult> m_pendingStart;
    QString m_path;
    bool m_cancelled = false;
    bool m_releaseWhenStopped = false;
    double m_currentDb = kSilenceDb;
    double m_maxDb = kSilenceDb;
};

} // namespace

void registerAudioRecorderPlugin(quadro::PluginRegistrar* registrar)
{
    registerOnce<AudioRecorderPlugin>(registrar);
}

} // namespace velplugins
