#pragma once
// Where updates come from and who signs them.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vl {

struct ConfigAggiornamenti {
    // The manifest on the product's download site.
    QUrl manifest;
    // The download site's https origin: a relative archive address is put under it.
    QString origineSito;
    // The only host an archive is accepted from (https only).
    QString hostDownload;
    // The manifest's platform entry: "windows" or "linux".
    QString piattaforma;
    // The Ed25519 public key (32 bytes) that signs each release. Without the right key every
    // self-update is refused before anything is downloaded.
    QByteArray chiavePubblica;
    // The private folder for the downloaded archive, the staging folder and the swap scripts.
    QString cartella;
};

// The product's own values for this platform; the folder is under the private folder.
ConfigAggiornamenti configAggiornamentiPredefinita();

} // namespace vl
