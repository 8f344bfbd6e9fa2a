#include "vl_studio/core/demo/media_della_prova.h"

#include "vel_kit/i18n/s.h"
#include "vl_studio/core/demo/eventi_giro.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include "platform/async/run_on_worker.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace vl {

namespace {

const QString kCartellaMediaProva = QStringLiteral("assets/prova/media/");

QByteArray leggiAsset(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("demo picture missing: " + file.toStdString());
    return f.readAll();
}

} // namespace

std::optional<QString> assetDellaProva(const QString& indirizzo)
{
    if (!indirizzo.startsWith(kBaseMediaProva))
        return std::nullopt;
    static const QRegularExpression nomeValido(QStringLiteral("^[a-z0-9-]+\\.webp$"));
    const QString nome = indirizzo.mid(kBaseMediaProva.size());
    if (!nomeValido.match(nome).hasMatch())
        return std::nullopt;
    return kCartellaMediaProva + nome;
}

QString fileDiAsset(const QString& asset)
{
    QString relativo = asset;
    if (relativo.startsWith(QStringLiteral("assets/")))
        relativo = relativo.mid(7);
    return QDir(S::assetsFolder()).filePath(relativo);
}

QCoro::Task<std::optional<QByteArray>> byteDellaProva(QString indirizzo)
{
    const std::optional<QString> asset = assetDellaProva(indirizzo);
    if (!asset || !ModalitaProva::attiva())
        co_return std::nullopt;
    const QString file = fileDiAsset(*asset);
    QByteArray byte = co_await velplat::runOnWorker(&leggiAsset, file);
    co_return std::optional<QByteArray>(std::move(byte));
}

FonteImmagine immagineDiRete(const QString& indirizzo, std::optional<int> larghezzaCache)
{
    FonteImmagine fonte;
    fonte.larghezzaCache = larghezzaCache;
    if (ModalitaProva::attiva())
        fonte.asset = assetDellaProva(indirizzo);
    if (!fonte.asset)
        fonte.rete = QUrl(indirizzo);
    return fonte;
}

QImage FonteImmagine::immagineDellAsset() const
{
    if (!asset)
        return {};
    QImage immagine(fileDiAsset(*asset));
    if (!immagine.isNull() && larghezzaCache && *larghezzaCache > 0 && immagine.width() != *larghezzaCache)
        immagine = immagine.scaledToWidth(*larghezzaCache, Qt::SmoothTransformation);
    return immagine;
}

} // namespace vl
