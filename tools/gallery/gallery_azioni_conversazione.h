#pragma once
// The gallery's page of a conversation's actions: client avatars (initials from a name, digits
// of a number), the artist change dialog and the question before deleting a client, drawn as
// they open over the conversation.

class QWidget;

namespace velgallery {

QWidget* azioniConversazione();

} // namespace velgallery
