#pragma once
// What travels through the relay: a relayed envelope as it arrives (`BustaInArrivo`), its kind,
// and the row it becomes on this device once opened or given up on (`RigaDaBusta`).

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

// The codes travel as "kind".
enum class GenereBusta { testo, media, servizio };

int codiceDi(GenereBusta genere);
// "GenereBusta.testo", ...
QString nomeDi(GenereBusta genere);
// A number (its integer part) or a numeric text; an unknown code gives none.
std::optional<GenereBusta> genereDaCodice(const nlohmann::ordered_json& valore);

struct BustaInArrivo {
    QString idBusta;
    qint64 seq = 0;
    QString convRef;
    QString dispositivoMittente;
    QString idMessaggioCliente;
    qint64 epoca = 0;
    GenereBusta genere = GenereBusta::testo;
    QString cifrato;
    QString creataIl;
    QString involucro;

    // Made by the relay itself rather than by a device of the studio.
    bool dalRelay() const { return dispositivoMittente.startsWith(QLatin1String("relay:")); }
    bool haInvolucro() const { return !involucro.isEmpty(); }

    // None for anything that is not an object or breaks a required field.
    static std::optional<BustaInArrivo> daJson(const nlohmann::ordered_json& valore);
    // Malformed items are dropped; anything but a list gives an empty list.
    static QList<BustaInArrivo> elencoDaJson(const nlohmann::ordered_json& valore);
};

struct RigaDaBusta {
    QString idBusta;
    qint64 seq = 0;
    QString convRef;
    QString dispositivoMittente;
    QString idMessaggioCliente;
    qint64 epoca = 0;
    GenereBusta genere = GenereBusta::testo;
    bool aperta = false;
    // The decrypted object; empty when closed.
    nlohmann::ordered_json contenuto = nlohmann::ordered_json::object();
    // Why the envelope could not be opened; empty when opened.
    QString motivo;
    QString creataIl;

    // The content's "media" object of an opened row, else none.
    std::optional<nlohmann::ordered_json> media() const;
    // "RigaDaBusta(<id>, seq <n>, aperta)" or "..., chiusa: <reason>)"; never the content.
    QString toString() const;
};

struct EsitoScrittura {
    // The relay's id of the queued envelope; empty when the reply has none.
    QString idBusta;
};

} // namespace vl
