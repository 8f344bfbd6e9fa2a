#pragma once
// The studio's Google Drive backup folder as a place of small files (key file, key deck, join
// ticket). When the folder holds several files of one name, the most recently modified wins.

#include "vl_studio/core/vault/file_chiave_backup.h"
#include "vl_studio/core/vault/porta_drive_rest.h"

#include <memory>

namespace vl {

class ChiaveSuDrive final : public PortaFileCloud {
public:
    explicit ChiaveSuDrive(std::shared_ptr<PortaDriveRest> porta);

    QString id() const override { return QStringLiteral("drive"); }
    // BackupTargetException on a refused search or write.
    QCoro::Task<> scriviFile(QString nome, QByteArray byte) override;
    QCoro::Task<LetturaFileCloud> leggiFile(QString nome) override;
    QCoro::Task<> cancellaFile(QString nome) override;

private:
    std::shared_ptr<PortaDriveRest> m_porta;
};

} // namespace vl
