#pragma once
// A backup run's result as the settings screen shows it: a headline key, whether the snapshot
// reached a place off this device, and one line per destination.

#include "vl_studio/core/vault/servizio_backup.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vl {

struct EsitoDestinazioneVista {
    QString id;
    std::optional<QString> dettaglio;
    QString chiaveNome;
    QString chiaveMotivo;
    bool ricevuto = false;
    bool operator==(const EsitoDestinazioneVista&) const = default;
};

struct EsitoBackupVista {
    bool eseguito = false;
    // Some destination received it, and not only this device's own folder while a cloud was expected.
    bool raggiunto = false;
    QString chiaveMessaggio;
    qint64 byte = 0;
    QList<EsitoDestinazioneVista> destinazioni;
    std::optional<QString> dettaglio;
    std::optional<QDateTime> alle;

    static EsitoBackupVista da(const EsitoBackup& esito);
};

} // namespace vl
