#include "vl_studio/core/vault/semaforo_backup.h"

#include <gtest/gtest.h>

namespace semaforo_backup_test {

constexpr qint64 kAdessoMs = 1700000000000;
constexpr qint64 kOra = 3600LL * 1000;

vl::RigaDestinazione riga(const char* id, vl::BackupTargetMotivo motivo, bool accesa)
{
    return vl::RigaDestinazione{QString::fromLatin1(id), vl::BackupTargetStato{motivo, std::nullopt}, accesa};
}

vl::StatoBackup statoCon(std::optional<qint64> faQualsiasi, std::optional<qint64> faCloud = std::nullopt)
{
    vl::StatoBackup s;
    if (faQualsiasi)
        s.ultimoQualsiasiMs = kAdessoMs - *faQualsiasi;
    if (faCloud)
        s.ultimoCloudMs = kAdessoMs - *faCloud;
    return s;
}

struct CasoSemaforo {
    const char* nome;
    QList<vl::RigaDestinazione> righe;
    vl::StatoBackup stato;
    vl::LetturaSemaforo attesa;
};

TEST(SemaforoBackup, ColourReasonsAndActionPerState)
{
    using M = vl::BackupTargetMotivo;
    using C = vl::ColoreSemaforo;
    const QString rosso = "settings.backup_status_red";
    const QString giallo = "settings.backup_status_yellow";
    const CasoSemaforo casi[] = {
        {"nessuna accesa", {riga("file", M::disponibile, false), riga("drive", M::tokenScaduto, false)},
         statoCon(1 * kOra, 1 * kOra),
         {C::rosso, rosso, {"settings.backup_plan_no_target"}, "settings.backup_configure", 0}},
        {"accese ma nessuna pronta", {riga("file", M::rete, true), riga("drive", M::tokenScaduto, true)},
         statoCon(std::nullopt),
         {C::rosso, rosso, {"settings.backup_plan_no_target", "settings.backup_reason_network", "settings.backup_reason_token"},
          "settings.backup_configure", std::nullopt}},
        {"mai fatto", {riga("file", M::disponibile, true)}, statoCon(std::nullopt),
         {C::rosso, rosso, {"settings.backup_drill_never"}, "settings.backup_configure", std::nullopt}},
        {"71 ore, cloud spento",
         {riga("file", M::disponibile, true), riga("drive", M::disponibile, false), riga("icloud", M::piattaforma, false)},
         statoCon(71 * kOra), {C::giallo, giallo, {"settings.backup_cloud_spento"}, "settings.backup_fix", std::nullopt}},
        {"tre giorni esatti", {riga("file", M::disponibile, true)}, statoCon(72 * kOra),
         {C::rosso, rosso, {"settings.backup_reminder"}, "settings.backup_fix", 3}},
        {"il cloud non arriva", {riga("file", M::disponibile, true), riga("drive", M::disponibile, true)},
         statoCon(1 * kOra, 48 * kOra),
         {C::giallo, giallo, {"settings.backup_cloud_non_arriva"}, "settings.backup_fix", std::nullopt}},
        {"gettone scaduto", {riga("file", M::disponibile, true), riga("drive", M::tokenScaduto, true)},
         statoCon(24 * kOra), {C::giallo, giallo, {"settings.backup_reason_token"}, "settings.backup_fix", std::nullopt}},
        {"drive spento, icloud acceso", {riga("drive", M::disponibile, false), riga("icloud", M::disponibile, true)},
         statoCon(1 * kOra, 1 * kOra),
         {C::giallo, giallo, {"settings.backup_drive_spento_icloud"}, "settings.backup_fix", std::nullopt}},
        {"tutto a posto", {riga("file", M::disponibile, true), riga("drive", M::disponibile, true)},
         statoCon(1 * kOra, 47 * kOra),
         {C::verde, "settings.backup_status_green", {}, "settings.backup_now", std::nullopt}},
    };
    for (const CasoSemaforo& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const vl::LetturaSemaforo letta =
            vl::leggiSemaforo(QDateTime::fromMSecsSinceEpoch(kAdessoMs), caso.righe, caso.stato);
        EXPECT_EQ(vl::nomeDi(letta.colore), vl::nomeDi(caso.attesa.colore));
        EXPECT_EQ(letta.titolo, caso.attesa.titolo);
        EXPECT_EQ(letta.motivi, caso.attesa.motivi);
        EXPECT_EQ(letta.azione, caso.attesa.azione);
        EXPECT_EQ(letta.giorni, caso.attesa.giorni);
    }
}

} // namespace semaforo_backup_test
