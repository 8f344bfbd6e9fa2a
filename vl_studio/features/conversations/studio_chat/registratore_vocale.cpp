#include "vl_studio/features/conversations/studio_chat/registratore_vocale.h"

#include "vl_studio/core/utils/file_privati.h"

#include "platform/files/app_folders.h"
#include "platform/quadro/method_channel.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace vl::conversations {

namespace {

const QString kCanale = QStringLiteral("vl_studio/audio_recorder");

class RegistratoreSulCanale final : public RegistratoreVocale {
public:
    explicit RegistratoreSulCanale(quadro::BinaryMessenger* messenger)
        : m_canale(messenger, kCanale)
    {
    }

    QCoro::Task<bool> chiediPermesso() override { return permesso(); }
    QCoro::Task<bool> haPermesso() override { return permesso(); }

    QCoro::Task<> avvia(QString percorso) override
    {
        quadro::EncodableMap argomenti;
        argomenti[quadro::EncodableValue("path")] = quadro::EncodableValue(percorso);
        argomenti[quadro::EncodableValue("encoder")] = quadro::EncodableValue("aacLc");
        argomenti[quadro::EncodableValue("bitRate")] = quadro::EncodableValue(int32_t(128000));
        argomenti[quadro::EncodableValue("sampleRate")] = quadro::EncodableValue(int32_t(44100));
        argomenti[quadro::EncodableValue("numChannels")] = quadro::EncodableValue(int32_t(2));
        argomenti[quadro::EncodableValue("autoGain")] = quadro::EncodableValue(false);
        argomenti[quadro::EncodableValue("echoCancel")] = quadro::EncodableValue(false);
        argomenti[quadro::EncodableValue("noiseSuppress")] = quadro::EncodableValue(false);
        co_await m_canale.invoke(QStringLiteral("start"), quadro::EncodableValue(std::move(argomenti)));
    }

    QCoro::Task<QString> ferma() override
    {
        const quadro::EncodableValue risposta = co_await m_canale.invoke(QStringLiteral("stop"));
        const QString* percorso = risposta.getIf<QString>();
        co_return percorso ? *percorso : QString();
    }

    QCoro::Task<double> ampiezza() override
    {
        const quadro::EncodableValue risposta = co_await m_canale.invoke(QStringLiteral("getAmplitude"));
        double livello = -160;
        if (const auto* mappa = risposta.getIf<quadro::EncodableMap>()) {
            const auto corrente = mappa->find(quadro::EncodableValue("current"));
            if (corrente != mappa->end()) {
                if (const double* d = corrente->second.getIf<double>())
                    livello = *d;
            }
        }
        co_return livello;
    }

    void rilascia() override
    {
        m_canale.invokeMethod(QStringLiteral("dispose"), {}, {});
    }

private:
    QCoro::Task<bool> permesso()
    {
        bool concesso = false;
        try {
            const quadro::EncodableValue risposta = co_await m_canale.invoke(QStringLiteral("hasPermission"));
            const bool* valore = risposta.getIf<bool>();
            concesso = valore && *valore;
        } catch (const std::exception& errore) {
            qInfo().noquote() << "[chat_studio] microfono non disponibile:" << QString::fromUtf8(errore.what());
        }
        co_return concesso;
    }

    quadro::MethodChannel m_canale;
};

} // namespace

const velplat::Provider<FabbricaRegistratore> fabbricaRegistratoreProvider(
    QStringLiteral("fabbrica_registratore_chat_studio"), [](velplat::Ref&) { return FabbricaRegistratore(); });

velplat::ProviderOverride registratoreSulCanale(quadro::BinaryMessenger* messenger)
{
    return fabbricaRegistratoreProvider.overrideWith([messenger](velplat::Ref&) -> FabbricaRegistratore {
        if (!messenger)
            return {};
        return [messenger] { return std::make_unique<RegistratoreSulCanale>(messenger); };
    });
}

QString cartellaVocaliChatStudio()
{
    return velplat::AppFolders::ensurePrivateFolder(cartellaTemporanea() + QStringLiteral("/vocali_chat_studio"));
}

QString percorsoNuovoVocale(qint64 msDal1970)
{
    return cartellaVocaliChatStudio() + QStringLiteral("/studio_voice_") + QString::number(msDal1970)
           + QStringLiteral(".m4a");
}

void dimenticaVocaliChatStudio()
{
    QDir cartella(cartellaTemporanea() + QStringLiteral("/vocali_chat_studio"));
    if (!cartella.exists())
        return;
    if (!cartella.removeRecursively())
        qWarning().noquote() << "[chat_studio] vocali rimasti non cancellati";
}

void cancellaVocale(const QString& percorso)
{
    if (percorso.isEmpty())
        return;
    const QString cartella = QFileInfo(cartellaTemporanea() + QStringLiteral("/vocali_chat_studio")).absoluteFilePath();
    const QFileInfo file(percorso);
    // Only our own recordings: a path handed back by the recorder is never trusted further.
    if (file.absolutePath() != cartella)
        return;
    if (file.exists() && !QFile::remove(file.absoluteFilePath()))
        qWarning().noquote() << "[chat_studio] vocale non cancellato";
}

} // namespace vl::conversations
