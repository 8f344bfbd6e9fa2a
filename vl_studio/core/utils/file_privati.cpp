#include "vl_studio/core/utils/file_privati.h"

#include "platform/async/run_on_worker.h"
#include "platform/files/app_folders.h"
#include "platform/files/file_error.h"
#include "platform/files/private_folder.h"
#include "vl_studio/core/utils/apri_con_il_sistema.h"

#include <QDebug>
#include <QFileInfo>

#include <mutex>

namespace vl {

namespace {

const QString kPdfType = QStringLiteral("application/pdf");
const QString kDataType = QStringLiteral("application/json");

void apriPredefinito(const QString& path, const QString& /*mediaType: the system goes by the extension*/)
{
    apriPercorsoConIlSistema(path);
}

// Emptying and writing run on pool threads: two opens in a row must not interleave, or one
// could remove the folder under the other's write.
std::mutex& mutexCartella()
{
    static std::mutex mutex;
    return mutex;
}

void svuota(velplat::PrivateFolder& folder)
{
    folder.purge();
    if (QFileInfo::exists(folder.path()))
        throw velplat::FileError(QStringLiteral("remove folder"), folder.path(), QStringLiteral("not fully removed"));
}

QString scriviDaSolo(const QString& cartella, const QString& nome, const QByteArray& bytes)
{
    const std::lock_guard lock(mutexCartella());
    velplat::PrivateFolder folder(cartella);
    svuota(folder);
    return folder.createPrivateFile(nome, bytes);
}

void rimuovi(const QString& cartella)
{
    const std::lock_guard lock(mutexCartella());
    velplat::PrivateFolder folder(cartella);
    svuota(folder);
}

bool consentito(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'.' || c == U'_'
           || c == U'-';
}

QCoro::Task<QString> scriviPrivato(QString nome, QByteArray bytes)
{
    const QString cartella = cartellaPdfAperti();
    const QString path = co_await velplat::runOnWorker(&scriviDaSolo, cartella, nome, bytes);
    co_return path;
}

} // namespace

std::function<void(const QString&, const QString&)> apriConIlSistema = &apriPredefinito;
std::function<void(const QString&, const QString&)> apriFileConIlSistema = &apriPredefinito;
std::function<QString()> cartellaTemporanea = [] { return velplat::AppFolders().privateDir(); };

QString cartellaPdfAperti()
{
    return cartellaTemporanea() + QStringLiteral("/pdf_aperti");
}

QString nomeFilePrivato(const QString& nome)
{
    QString pulito;
    pulito.reserve(nome.size());
    for (const char32_t c : nome.toUcs4())
        pulito += consentito(c) ? QChar(char16_t(c)) : QLatin1Char('_');
    return pulito;
}

QCoro::Task<> apriPdfPrivato(QString nome, QByteArray bytes)
{
    QString pulito = nomeFilePrivato(nome);
    if (!pulito.endsWith(QStringLiteral(".pdf")))
        pulito += QStringLiteral(".pdf");
    const QString path = co_await scriviPrivato(pulito, std::move(bytes));
    apriConIlSistema(path, kPdfType);
}

QCoro::Task<> apriFilePrivato(QString nome, QByteArray bytes)
{
    const QString path = co_await scriviPrivato(nomeFilePrivato(nome), std::move(bytes));
    apriFileConIlSistema(path, kDataType);
}

QCoro::Task<> dimenticaPdfAperti()
{
    const QString cartella = cartellaPdfAperti();
    co_await velplat::runOnWorker(&rimuovi, cartella);
}

void dimenticaPdfApertiAllUscita()
{
    try {
        rimuovi(cartellaPdfAperti());
    } catch (const std::exception& error) {
        qWarning().noquote() << "[file privati] non rimossi all'uscita:" << error.what();
    }
}

} // namespace vl
