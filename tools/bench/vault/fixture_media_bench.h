#pragma once
// A gigabyte of media for the backup benchmarks: files of a few MiB of random bytes in a fresh
// folder of the system's temporary folder, written once on first use, plus an age key made
// there with age-keygen. Never inside the source tree; the folder goes with the object.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class FixtureMediaBench {
public:
    static constexpr qint64 kByteFile = 4 * 1024 * 1024;
    static constexpr int kNumeroFile = 256;
    static constexpr qint64 kByteTotali = kByteFile * kNumeroFile;

    // Made on first call; throws std::runtime_error when the folder, the files or the key
    // cannot be made.
    static FixtureMediaBench& istanza();
    // Removes the folder (and everything the benchmarks left in it).
    static void butta();

    QString cartella() const { return m_dir.path(); }
    // The media files, in a stable order.
    const QStringList& file() const { return m_file; }
    // The public recipient of the age key ("age1..."); made on first call.
    const QString& destinatarioAge();
    // A fresh empty subfolder for one benchmark's output.
    QString cartellaUscita(const QString& nome) const;

private:
    FixtureMediaBench();
    void scriviMedia();

    QTemporaryDir m_dir;
    QStringList m_file;
    QString m_destinatario;
};
