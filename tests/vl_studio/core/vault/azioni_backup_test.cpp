#include "vl_studio/core/vault/azioni_backup.h"

#include "tests/vl_studio/core/vault/destinazione_in_memoria.h"

#include <gtest/gtest.h>

namespace azioni_backup_test {

struct Banco {
    std::shared_ptr<velplat::SecureStore> store = velplat::makeMemorySecureStore();
    QSet<QString> spente;
    QList<std::shared_ptr<veltest::DestinazioneInMemoria>> destinazioni{
            std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("icloud")),
            std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("drive")),
            std::make_shared<veltest::DestinazioneInMemoria>(QStringLiteral("file"))};
    int casuali = 0;

    std::unique_ptr<vl::AzioniBackup> azioni()
    {
        vl::DipendenzeAzioniBackup dip;
        dip.archivio = store;
        dip.accesa = [this](QString id) -> QCoro::Task<bool> { co_return !spente.contains(id); };
        dip.tutte = [this] {
            QList<std::shared_ptr<vl::BackupTarget>> tutte;
            for (const auto& d : destinazioni)
                tutte.append(d);
            return tutte;
        };
        dip.casuale = [this](qsizetype n) { return QByteArray(n, char(0xA0 + ++casuali)); };
        return std::make_unique<vl::AzioniBackup>(std::move(dip));
    }

    QStringList ids(const QList<std::shared_ptr<vl::BackupTarget>>& elenco)
    {
        QStringList ids;
        for (const auto& d : elenco)
            ids.append(d->id());
        return ids;
    }
};

TEST(AzioniBackup, IdentitiesAreMadeOnceKeptAcrossObjectsAndAMalformedOneIsReplaced)
{
    Banco banco;
    const QByteArray dispositivo = veltest::waitOrThrow(banco.azioni()->identita(vl::kIdentitaDispositivo));
    ASSERT_EQ(dispositivo.size(), 16);
    EXPECT_EQ(veltest::waitOrThrow(banco.store->read(QStringLiteral("vel_vault_id_device"))),
              QString::fromLatin1(dispositivo.toHex()));
    // Another actions object (a later session) finds the same identity.
    EXPECT_EQ(veltest::waitOrThrow(banco.azioni()->identita(vl::kIdentitaDispositivo)), dispositivo);
    const QByteArray studio = veltest::waitOrThrow(banco.azioni()->identita(vl::kIdentitaStudio));
    EXPECT_NE(studio, dispositivo);

    for (const QString& guasta : {QStringLiteral("corta"), QStringLiteral("ZZ").repeated(16)}) {
        SCOPED_TRACE(guasta.toStdString());
        veltest::waitOrThrow(banco.store->write(QStringLiteral("vel_vault_id_studio"), guasta));
        const QByteArray nuova = veltest::waitOrThrow(banco.azioni()->identita(vl::kIdentitaStudio));
        EXPECT_EQ(nuova.size(), 16);
        EXPECT_EQ(veltest::waitOrThrow(banco.store->read(QStringLiteral("vel_vault_id_studio"))),
                  QString::fromLatin1(nuova.toHex()));
    }
}

TEST(AzioniBackup, SwitchedOffCloudsAreLeftOutAndOnlyAvailableDestinationsCountAsReady)
{
    Banco banco;
    banco.destinazioni[0]->motivo = vl::BackupTargetMotivo::piattaforma;
    const struct {
        const char* nome;
        QSet<QString> spente;
        bool fileRotto;
        QStringList attive;
        int pronte;
    } casi[] = {
            {"all on", {}, false, {"icloud", "drive", "file"}, 2},
            {"drive off", {"drive"}, false, {"icloud", "file"}, 1},
            {"clouds off, the local folder cannot tell", {"drive", "icloud"}, true, {"file"}, 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        banco.spente = caso.spente;
        banco.destinazioni[2]->rompiDisponibilita = caso.fileRotto;
        const std::unique_ptr<vl::AzioniBackup> azioni = banco.azioni();
        EXPECT_EQ(banco.ids(veltest::waitOrThrow(azioni->destinazioniAttive())), caso.attive);
        EXPECT_EQ(veltest::waitOrThrow(azioni->destinazioniPronte()), caso.pronte);
    }
}

} // namespace azioni_backup_test
