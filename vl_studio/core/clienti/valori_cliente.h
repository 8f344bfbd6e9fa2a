#pragma once
// Small values about a studio's client shared by conversation, appointment and calendar screens:
// the display name chosen from the names a row carries, the readable phone or Instagram
// contact, the client's state in the register (CRM) with who set it, and the arrival through
// the studio's web site. Stateless; a JSON null stands for "none".

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl {

enum class StatoCliente {
    nuovo,
    prenotatoAccontoPagato,
    prenotatoAccontoContanti,
    prenotatoSenzaAcconto,
    fantasma,
    appuntamentoPassato,
    annullato,
};

// The wire text ("prenotato_acconto_pagato").
QString testoStatoCliente(StatoCliente stato);
// Trimmed and lower-cased; nothing for an unlisted text.
std::optional<StatoCliente> statoClienteDa(const std::optional<QString>& testo);

// Who set the client's state.
struct TitolareStato {
    QString kind;
    QString titolare;
    std::optional<QString> ref;

    // Nothing unless `value` is an object with a non-blank "label".
    static std::optional<TitolareStato> dalJson(const nlohmann::ordered_json& value);
    bool operator==(const TitolareStato&) const = default;
};

struct VistaStatoCliente {
    std::optional<StatoCliente> stato;
    std::optional<QDateTime> dal;
    std::optional<TitolareStato> titolare;

    // The empty view when `crm` is not an object or its "client_state" is not recognised.
    static VistaStatoCliente dalCrm(const nlohmann::ordered_json& crm);
    // "VistaStatoCliente(<state>, titolare: <owner>)", for logs.
    QString toString() const;
    bool operator==(const VistaStatoCliente&) const = default;
};

// When the client came through the studio's web site ("arrivato_dal_sito"), or nothing.
std::optional<QDateTime> arrivatoDalSito(const nlohmann::ordered_json& cliente);

// "+39 333 123 4567" from "393331234567" (digits without "+").
QString telefonoLeggibile(const QString& cifre);
// "@name" or "Instagram <id>" for an "ig_" id, a readable phone for 7 to 15 digits, else "".
QString contattoCliente(const QString& clientId, const std::optional<QString>& igUsername = std::nullopt);
// The display name: the first name given, else the contact, else a last resort, else "".
// Rows give: "client_contact", "ig_username", [client_name, the studio's nickname,
// client_profile_name], [title, subject_text], "wa_user_id".
QString nomeCliente(const QString& contatto, const std::optional<QString>& igUsername, const QStringList& nomi,
                    const QStringList& ultimiRimedi, const QString& clientId);
// An appointment imported from the external booking system ("tessaros-...").
bool eAppuntamentoImportato(const QString& clientId);

} // namespace vl
