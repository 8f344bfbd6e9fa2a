#pragma once
// What the back end's device roster says: one device (RigaRoster), the answer to an enrolment
// (EsitoArruolamento), and the pairing QR payload a pending device shows.

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

enum class GenereDispositivo { mobile, desktop, web };
enum class StatoDispositivo { pending, active, revoked };

// The wire names ("desktop", "active").
QString nomeDi(GenereDispositivo genere);
QString nomeDi(StatoDispositivo stato);
// Trimmed, lower-cased, compared with the names; no match gives none.
std::optional<GenereDispositivo> genereDaValore(const QString& valore);
std::optional<StatoDispositivo> statoDaValore(const QString& valore);

// The pairing magic, the first field of the QR payload.
inline const QString kMagicQrDispositivo = QStringLiteral("VLSDEV1");

struct RigaRoster {
    QString deviceId;
    StatoDispositivo stato = StatoDispositivo::pending;
    std::optional<GenereDispositivo> genere;
    QString piattaforma;
    QString etichetta;
    QString impronta;
    QString ultimoAccesso;
    QString scadeIl;
    bool scaduta = false;
    std::optional<bool> principale;
    QString collegatoCon;

    // None for a value that is not an object, an empty device id or an unknown state.
    static std::optional<RigaRoster> daJson(const nlohmann::ordered_json& valore);
    // The rows of a list's elements (the bad ones skipped); anything but a list gives none.
    static QList<RigaRoster> elencoDaJson(const nlohmann::ordered_json& valore);

    std::optional<QDateTime> ultimoAccessoUtc() const;
    bool daCloud() const { return collegatoCon == QStringLiteral("cloud"); }
};

struct EsitoArruolamento {
    QString deviceId;
    QString impronta;
    StatoDispositivo stato = StatoDispositivo::pending;
    bool richiedeConferma = false;
    QString codiceConferma;
    // Only a payload equal to the one this device would make itself; else empty.
    QString qr;
    qint64 qrScadeMs = 0;
    QString riaccoppiamento;
    QList<RigaRoster> roster;
    bool genesi = false;
    QString collegatoCon;
    std::optional<bool> principale;

    // Reads every field of an enrolment answer (the device id check is the service's).
    static EsitoArruolamento daJson(const nlohmann::ordered_json& corpo);

    bool daInvito() const
    {
        return collegatoCon == QStringLiteral("invito") || collegatoCon == QStringLiteral("cloud");
    }
};

// A JSON integer as it is; anything else through its text as a decimal integer; else 0.
qint64 interoDaJson(const nlohmann::ordered_json& valore);

// Every character that is not a hexadecimal digit removed, the rest upper-cased.
QString improntaCompatta(const QString& impronta);

// "<magic>|<device id>|<code>|<compact fingerprint>|<expiry ms>", or the empty text when the
// device id is not 32 lower-case hex digits (after trimming and lower-casing), the code not 6
// digits, the fingerprint not 32 hex digits, or the expiry not above 0.
QString caricoQr(const QString& codice, const QString& deviceId, const QString& impronta, const QString& magic,
                 qint64 scadeMs);

// Whole milliseconds since 1970-01-01 UTC.
qint64 orologioDiSistema();

} // namespace vl
