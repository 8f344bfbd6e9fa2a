#include "vl_studio/core/demo/disegni_della_prova.h"

#include "vl_studio/core/demo/media_della_prova.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include "platform/async/run_on_worker.h"
#include "platform/files/safe_path.h"
#include "platform/prefs/preferences.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace vl {

namespace {

QByteArray leggiDisegno(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("sample drawing missing: " + file.toStdString());
    return f.readAll();
}

} // namespace

QString namespaceDellaProva()
{
    QString ns = kPrincipaleDellaProva;
    return ns.replace(QLatin1Char(':'), QLatin1Char('.'));
}

QString progettoDiEsempio(const QByteArray& immagine)
{
    using nlohmann::ordered_json;
    ordered_json figura;
    figura["id"] = "immagine-1";
    figura["x"] = 35.0;
    figura["y"] = 165.5;
    figura["w"] = 560.0;
    figura["h"] = 560.0;
    figura["pngBase64"] = immagine.toBase64().toStdString();

    ordered_json livello;
    livello["id"] = "livello-1";
    livello["name"] = "1";
    livello["visible"] = true;
    livello["opacity"] = 1.0;
    livello["blendMode"] = "normal";
    livello["alphaLock"] = false;
    livello["clippingMask"] = false;
    livello["isReferenceLayer"] = false;
    livello["layerKind"] = "draft";
    livello["strokes"] = ordered_json::array();
    livello["machineStrokes"] = ordered_json::array();
    livello["texts"] = ordered_json::array();
    livello["images"] = ordered_json::array({figura});

    ordered_json foglio;
    foglio["id"] = "foglio-1";
    foglio["name"] = "1";
    foglio["activeLayerIndex"] = 0;
    foglio["logicalPaintSize"] = ordered_json::array({630.0, 891.0});
    foglio["layers"] = ordered_json::array({livello});

    ordered_json progetto;
    progetto["v"] = 3;
    progetto["docWidthMm"] = 210.0;
    progetto["docHeightMm"] = 297.0;
    progetto["activeSheetIndex"] = 0;
    progetto["sheets"] = ordered_json::array({foglio});
    return QString::fromStdString(progetto.dump());
}

QCoro::Task<void> mettiDisegniDiEsempio(BozzeDellaProva bozze, std::function<QString(QString)> testo)
{
    if (!ModalitaProva::attiva())
        co_return;
    const QString corrente = co_await bozze.namespaceCorrente();
    if (corrente != namespaceDellaProva())
        co_return;
    const int gia = co_await bozze.quante();
    if (gia > 0)
        co_return;
    for (int n = 3; n >= 1; --n) {
        const QString file = fileDiAsset(QStringLiteral("assets/prova/media/disegno-%1.webp").arg(n));
        const QByteArray immagine = co_await velplat::runOnWorker(&leggiDisegno, file);
        const QString id = QStringLiteral("prova-disegno-%1").arg(n);
        const QString titolo = testo(QStringLiteral("prova_studio.disegno_%1").arg(n));
        const QString progetto = progettoDiEsempio(immagine);
        co_await bozze.salva(id, progetto, immagine, titolo);
    }
}

void svuotaDisegniDellaProva(velplat::Preferences& preferenze, const std::optional<QString>& radiceDati)
{
    const QString coda = QStringLiteral("::") + namespaceDellaProva();
    const QStringList chiavi = preferenze.keys();
    for (const QString& chiave : chiavi) {
        if (chiave.endsWith(coda))
            preferenze.remove(chiave);
    }
    if (!radiceDati || !QFileInfo(*radiceDati).isDir())
        return;
    const QDir radice(*radiceDati);
    const QFileInfoList voci = radice.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& voce : voci) {
        const QString relativo = voce.fileName() + QStringLiteral("/namespaces/") + namespaceDellaProva();
        // Removal follows a symbolic link into wherever it leads: only a real folder, with no
        // link on the way, inside the data folder is removed.
        QString cartella;
        try {
            cartella = velplat::safeJoin(*radiceDati, relativo);
        } catch (const velplat::UnsafePathError&) {
            qWarning() << "[prova] disegni di prova fuori dalla cartella dei dati, lasciati:" << voce.fileName();
            continue;
        }
        const QFileInfo info(cartella);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (info.isSymLink() || QFileInfo(info.path()).isSymLink() || !info.isDir()) {
            qWarning() << "[prova] disegni di prova dietro un collegamento, lasciati:" << voce.fileName();
            continue;
        }
        QDir(cartella).removeRecursively();
    }
}

} // namespace vl
