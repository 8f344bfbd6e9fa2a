#pragma once
// The recovery key file "chiave-backup.vlskey" and the cloud places that hold small files of
// the studio (the key file, the key deck, the device join ticket). Reading a place never fails:
// a place that could not be asked answers unreadable, so callers can tell it from a place that
// answered it holds no such file.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

inline const QString kFileChiaveBackup = QStringLiteral("chiave-backup.vlskey");
inline const QString kFormatoChiave = QStringLiteral("vlskey/1");

// The key file in memory. Its text form never shows a code.
struct FileChiaveBackup {
    QString codice;
    QString vaultStudioId;
    QStringList precedenti;
    qint64 scrittoMs = 0;

    // The UTF-8 text of one compact JSON object, keys in a fixed order.
    QByteArray inByte() const;
    // Nothing for anything that is not a valid "vlskey/1" file; never throws.
    static std::optional<FileChiaveBackup> daByte(const QByteArray& byte);
    // Same code, studio id and set of previous codes (order, repeats and time ignored).
    bool ugualeA(const FileChiaveBackup& altro) const;
    QString toString() const;
};

struct LetturaFileCloud {
    bool leggibile = false;
    // Absent when the place holds no such file.
    std::optional<QByteArray> byte;

    static LetturaFileCloud illeggibile() { return {false, std::nullopt}; }
    static LetturaFileCloud senzaFile() { return {true, std::nullopt}; }
};

struct LetturaChiave {
    bool leggibile = false;
    // Absent when there is no key file or it is not valid.
    std::optional<FileChiaveBackup> file;

    static LetturaChiave illeggibile() { return {false, std::nullopt}; }
};

// A cloud place holding small files, and its key-file view.
class PortaFileCloud {
public:
    virtual ~PortaFileCloud() = default;
    // "drive" or "icloud", the ids of the matching backup destinations.
    virtual QString id() const = 0;
    // Creates or replaces the file; fails with the place's error.
    virtual QCoro::Task<> scriviFile(QString nome, QByteArray byte) = 0;
    // Never fails.
    virtual QCoro::Task<LetturaFileCloud> leggiFile(QString nome) = 0;
    // Deletes the file when present; fails with the place's error.
    virtual QCoro::Task<> cancellaFile(QString nome) = 0;

    // The key file, written and read under kFileChiaveBackup.
    QCoro::Task<> scrivi(FileChiaveBackup file);
    QCoro::Task<LetturaChiave> leggi();
};

using PortaChiaveCloud = PortaFileCloud;

} // namespace vl
