#include "vl_studio/core/utils/file_download.h"

#include "platform/async/run_on_worker.h"
#include "platform/files/app_folders.h"
#include "platform/files/file_error.h"
#include "vl_studio/core/utils/apri_con_il_sistema.h"
#include "vl_studio/core/utils/file_errors.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace vl {

namespace {

// A name is tried with " (2)" up to " (kTentativi)" before giving up.
constexpr int kTentativi = 1000;

QString cartellaPredefinita()
{
    const velplat::AppFolders folders;
    try {
        return folders.downloadsDir();
    } catch (const velplat::FileError&) {
        return folders.documentsDir();
    }
}

bool vietato(QChar c)
{
    static const QString kVietati = QStringLiteral("<>:\"/\\|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || kVietati.contains(c);
}

bool occupato(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString candidato(const QString& cartella, const QString& nome, int numero)
{
    if (numero == 1)
        return cartella + QLatin1Char('/') + nome;
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = punto > 0 ? nome.left(punto) : nome;
    const QString estensione = punto > 0 ? nome.mid(punto) : QString();
    return cartella + QLatin1Char('/') + base + QStringLiteral(" (%1)").arg(numero) + estensione;
}

void scrivi(QFile& file, const QByteArray& bytes)
{
    const bool ok = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!ok) {
        const QString reason = file.errorString();
        file.close();
        file.remove();
        throw velplat::FileError(QStringLiteral("write"), file.fileName(), reason);
    }
}

// Creating with NewOnly (O_EXCL) means a file that appears meanwhile is never replaced either.
QString scriviSenzaSostituire(const QString& cartella, const QString& nome, const QByteArray& bytes)
{
    for (int numero = 1; numero <= kTentativi; ++numero) {
        const QString path = candidato(cartella, nome, numero);
        if (occupato(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (occupato(path))
                continue;
            throw velplat::FileError(QStringLiteral("create"), path, file.errorString());
        }
        scrivi(file, bytes);
        return path;
    }
    throw velplat::FileError(QStringLiteral("create"), cartella + QLatin1Char('/') + nome,
                             QStringLiteral("too many files with this name"));
}

} // namespace

std::function<QString()> cartellaDownload = &cartellaPredefinita;

QString nomeFileDownload(const QString& nome)
{
    QString base = nome.mid(qMax(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\'))) + 1);
    for (QChar& c : base) {
        if (vietato(c))
            c = QLatin1Char('_');
    }
    qsizetype inizio = 0;
    qsizetype fine = base.size();
    while (inizio < fine && (base.at(inizio).isSpace() || base.at(inizio) == QLatin1Char('.')))
        ++inizio;
    while (fine > inizio && (base.at(fine - 1).isSpace() || base.at(fine - 1) == QLatin1Char('.')))
        --fine;
    base = base.mid(inizio, fine - inizio);
    return base.isEmpty() ? QStringLiteral("download") : base;
}

QCoro::Task<QString> saveBinaryFile(QString nome, QByteArray bytes)
{
    const QString cartella = cartellaDownload();
    const QString path = co_await velplat::runOnWorker(&scriviSenzaSostituire, cartella, nomeFileDownload(nome), bytes);
    apriPercorsoConIlSistema(path);
    co_return QString(path);
}

QCoro::Task<> downloadTextFile(QString /*nome*/, QString /*testo*/)
{
    throw UnsupportedOperationError(QStringLiteral("downloadTextFile is only supported on web"));
    co_return;
}

} // namespace vl
