#pragma once
// The texts of the remembered-accounts list, and how an account is named and drawn.

#include "vel_impronta/sign_in/chiave_impronta.h"

#include <QString>

#include <functional>

namespace velimp {

struct TestiAccountRicordati {
    QString titolo;
    // Menu entry and dialog title.
    QString togli;
    // Dialog body for an account name.
    std::function<QString(const QString& nome)> togliConferma;
    QString annulla;
    QString togliSi;
    QString oppure;
    // Label of a key's kind ("negozio", "scuola", "artista", anything else: studio).
    std::function<QString(const QString& tipo)> tipo;
    // The reason the system prompt shows for a quick sign-in with an account.
    std::function<QString(const QString& nome)> motivoAccount;
    // Error notices after a quick sign-in.
    QString chiaveTolta;
    QString nonRiuscito;
};

// The trimmed name when not empty, else the studio id.
QString nomeAccount(const ChiaveImpronta& chiave);
// The first user-perceived character of `nome` in upper case, or "?" when empty.
QString inizialeAccount(const QString& nome);

} // namespace velimp
