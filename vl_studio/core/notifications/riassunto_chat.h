#pragma once
// Client chats are grouped under one summary: which chat keys belong to it and the names the
// chats were last shown with. Also whether notification content may show on the lock screen.

#include <QString>

namespace vl {

// Not empty and neither the studio chat nor the conversation list.
bool entraNelRiassunto(const QString& chiaveChat);

// Only for chats of the summary and a name that is not blank; stored trimmed.
void ricordaNomeChat(const QString& chiaveChat, const QString& nome);
// The remembered name, empty when none.
QString nomeChat(const QString& chiaveChat);
void dimenticaNomeChat(const QString& chiaveChat);
void dimenticaTuttiINomi();

// The account's "notif_pref_anteprima_blocco"; on when never set.
bool mostraAnteprimaBloccoSchermo();

} // namespace vl
