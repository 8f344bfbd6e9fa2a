#pragma once
// A backup destination held in memory for the run, plan and posting tests: snapshots by name,
// listed from their own headers, with switches for the failures a test needs, and a builder
// of real snapshots of a chosen series, base, device and media entries.

#include "vl_studio/core/vault/backup_target.h"

#include "tests/support/task_wait.h"
#include "tests/vl_studio/core/vault/vlsbak_test_support.h"

#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

namespace veltest {

class DestinazioneInMemoria final : public vl::BackupTarget {
public:
    explicit DestinazioneInMemoria(QString id)
        : m_id(std::move(id))
    {
    }

    QString id() const override { return m_id; }
    QCoro::Task<vl::BackupTargetStato> disponibilita() override
    {
        if (rompiDisponibilita)
            throw std::runtime_error("disponibilita rotta");
        co_return vl::BackupTargetStato{motivo, std::nullopt};
    }
    QCoro::Task<vl::QuotaBackup> quota() override { co_return vl::QuotaBackup{}; }
    QCoro::Task<QList<vl::SnapshotRemoto>> elenca() override
    {
        if (rifiutaElenco)
            throw vl::BackupTargetException({vl::BackupTargetMotivo::rete, std::nullopt}, QStringLiteral("elenco"));
        QList<vl::SnapshotRemoto> elenco;
        for (auto it = file.cbegin(); it != file.cend(); ++it) {
            std::shared_ptr<vl::VlsbakFonte> f = std::make_shared<vl::VlsbakFonteInMemoria>(it.value());
            elenco.append(co_await vl::descrittoreDa(it.key(), f));
        }
        vl::ordinaPerSerie(elenco);
        co_return elenco;
    }
    QCoro::Task<std::shared_ptr<vl::VlsbakFonte>> prendi(QString nome) override
    {
        if (!file.contains(nome))
            throw vl::BackupTargetException({vl::BackupTargetMotivo::errore, QStringLiteral("ASSENTE")}, nome);
        std::shared_ptr<vl::VlsbakFonte> f = std::make_shared<vl::VlsbakFonteInMemoria>(file.value(nome));
        co_return f;
    }
    QCoro::Task<vl::SnapshotRemoto> posa(qint64 lunghezza, QString etichetta, qint64 serie,
                                         vl::ApriSnapshot apri) override
    {
        ++pose;
        if (rifiutaPosa)
            throw vl::BackupTargetException({vl::BackupTargetMotivo::rete, std::nullopt}, QStringLiteral("posa"));
        if (testoPosa)
            throw *testoPosa;
        std::unique_ptr<vl::MediaByteSource> flusso = apri();
        QByteArray byte;
        while (true) {
            std::optional<QByteArray> pezzo = co_await flusso->next();
            if (!pezzo)
                break;
            byte += *pezzo;
        }
        if (byte.size() != lunghezza)
            throw std::runtime_error("lunghezza diversa");
        const QString nome = vl::nomeSnapshot(serie, etichetta);
        file.insert(nome, byte);
        std::shared_ptr<vl::VlsbakFonte> f = std::make_shared<vl::VlsbakFonteInMemoria>(byte);
        co_return co_await vl::descrittoreDa(nome, f);
    }
    QCoro::Task<> cancella(QString nome) override
    {
        if (rifiutaCancella.contains(nome))
            throw vl::BackupTargetException({vl::BackupTargetMotivo::errore, std::nullopt}, QStringLiteral("cancella"));
        file.remove(nome);
        co_return;
    }

    QMap<QString, QByteArray> file;
    vl::BackupTargetMotivo motivo = vl::BackupTargetMotivo::disponibile;
    bool rompiDisponibilita = false;
    bool rifiutaElenco = false;
    bool rifiutaPosa = false;
    std::optional<QString> testoPosa;
    QStringList rifiutaCancella;
    int pose = 0;

private:
    QString m_id;
};

// A real snapshot of `serie` on `base` by `dispositivo` (one byte repeated), holding the entry
// "indice.json" and "media/<name>" for each of `media`, sealed under `codice`.
inline QByteArray snapshotCatena(qint64 serie, qint64 base, const QStringList& media, char dispositivo = '\x11',
                                 const char* codice = kCodice)
{
    class UscitaInMemoria final : public vl::VlsbakUscita {
    public:
        void aggiungi(QByteArrayView byte) override { byte_.append(byte); }
        QByteArray byte_;
    } uscita;
    std::vector<std::shared_ptr<vl::VlsbakVoce>> voci{
        std::make_shared<vl::VlsbakVoceInMemoria>(QStringLiteral("indice.json"), QByteArray("{}"))};
    for (const QString& nome : media)
        voci.push_back(std::make_shared<vl::VlsbakVoceInMemoria>(QStringLiteral("media/") + nome, nome.toUtf8()));
    RiservaContata riserva;
    *riserva.prossima = serie;
    vl::VlsbakDatiScrittura dati = datiFissi(std::move(voci), riserva.seam(), codice);
    dati.serieBase = base;
    dati.deviceId = QByteArray(16, dispositivo);
    dati.eliminate.clear();
    vl::VlsbakScrittore scrittore(std::move(dati));
    const vl::VlsbakTesta testa = waitOrThrow(scrittore.scrivi(uscita));
    return testa.byte + uscita.byte_;
}

inline QString nomeCatena(qint64 serie, char dispositivo = '\x11')
{
    return vl::nomeSnapshot(serie, vl::siglaDispositivo(QByteArray(16, dispositivo)));
}

} // namespace veltest
