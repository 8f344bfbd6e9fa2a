#pragma once
// The round picture of a client (or of a studio-chat counterpart) in list rows, thread headers
// and the studio chat: the client's picture when an address is known, else initials of the
// name, else digits of the client's number.
//
//   auto* avatar = new ConversationAvatar(rigaTesto(riga, "profile_pic"), clientId, nome);

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

namespace vl::conversations {

// The text shown without a picture, at most `piuLettere` letters taken from the name; without
// a name, the last two digits of the client id (or its first characters, or "?").
QString conversationAvatarInitials(const QString& nome, const QString& clientId, int piuLettere = 2);

class ConversationAvatar : public QWidget {
    Q_OBJECT
public:
    // `raggio` is 20 everywhere; `segnato` is accepted for the callers' sake and not read.
    ConversationAvatar(std::optional<QString> indirizzoFoto, QString clientId, QString nome, int raggio = 20,
                       bool segnato = false, QWidget* parent = nullptr);

    QString initials() const { return m_iniziali; }
    // The trimmed picture address; empty when the avatar shows initials.
    QString indirizzoFoto() const { return m_indirizzo; }
    bool fotoCaricata() const { return !m_foto.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void caricaFoto();

    QString m_indirizzo;
    QString m_iniziali;
    int m_raggio;
    QImage m_foto;
};

} // namespace vl::conversations
