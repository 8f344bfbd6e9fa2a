#include "vl_studio/core/updates/config_aggiornamenti.h"

#include "platform/files/app_folders.h"

#include <QDebug>

namespace vl {

namespace {

const QString kHostDownload = QStringLiteral("download.velarion.studio");

// The maker's release signing key goes here before a self-updating build ships; while it is
// empty the self-update refuses every archive (the check still tells about new releases).
const QByteArray kChiavePubblicaRilasci{};

} // namespace

ConfigAggiornamenti configAggiornamentiPredefinita()
{
    ConfigAggiornamenti config;
    config.origineSito = QStringLiteral("https://") + kHostDownload;
    config.manifest = QUrl(config.origineSito + QStringLiteral("/vl_studio/update.json"));
    config.hostDownload = kHostDownload;
#ifdef _WIN32
    config.piattaforma = QStringLiteral("windows");
#else
    config.piattaforma = QStringLiteral("linux");
#endif
    config.chiavePubblica = kChiavePubblicaRilasci;
    try {
        config.cartella = velplat::AppFolders().privateDir() + QStringLiteral("/aggiornamento");
    } catch (const velplat::FileError& error) {
        // Without a private folder nothing is downloaded; the check still works.
        qWarning().noquote() << "[aggiornamenti] nessuna cartella privata:" << error.what();
    }
    return config;
}

} // namespace vl
