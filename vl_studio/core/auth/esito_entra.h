#pragma once
// What the single sign-in door answers: a session opened, a shop account, a choice of places,
// an e-mail still to confirm, or nothing.

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

namespace vl {

// One place the signing-in account can enter. Every value in its text form.
struct PostoAccesso {
    // "studio" (default), "negozio", "artista" or "scuola".
    QString tipo = QStringLiteral("studio");
    QString id;
    // "nome", else the id.
    QString nome;
    // For "scuola", "student" marks a student place.
    QString ruolo;

    static PostoAccesso daJson(const nlohmann::ordered_json& json);
    // {"tipo", "id"}: what goes back to the door as "scelta".
    nlohmann::ordered_json comeScelta() const;
    bool operator==(const PostoAccesso& other) const = default;
};

enum class EsitoEntraTipo { dentro, negozio, scegli, emailDaConfermare, no };

struct EsitoEntra {
    EsitoEntraTipo tipo = EsitoEntraTipo::no;
    QList<PostoAccesso> posti;
    // The whole answer, for a shop account.
    nlohmann::ordered_json risposta = nlohmann::ordered_json::object();
    QString nomeStudio;
    QString email;
    // The studio whose e-mail must be confirmed.
    QString studioId;
};

} // namespace vl
