#include "vl_studio/features/conversations/conversation_avatar.h"

#include "vl_studio/features/conversations/plain_chat_media.h"

#include "vel_kit/theme/vel_colors.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace vl::conversations {

namespace {

// The initials' point size, kept readable at every radius.
constexpr qreal kPuntiIniziali = 13.0;
constexpr qreal kPuntiMinimi = 10.0;
constexpr qreal kPuntiMassimi = 18.0;

QCoro::Task<> scaricaFoto(QPointer<ConversationAvatar> avatar, QString indirizzo,
                          std::function<void(QImage)> consegna)
{
    QByteArray byte;
    try {
        byte = co_await legacyChatMediaBytes(indirizzo);
    } catch (...) {
        // A picture that cannot be fetched leaves the plain circle; nothing is shown to the user.
        qInfo().noquote() << QStringLiteral("[conversazioni] foto del cliente non caricata: ")
                                 + velplat::exceptionText(std::current_exception());
        co_return;
    }
    if (!avatar)
        co_return;
    QImage immagine;
    if (!immagine.loadFromData(byte))
        co_return;
    consegna(std::move(immagine));
}

} // namespace

QString conversationAvatarInitials(const QString& nome, const QString& clientId, int piuLettere)
{
    const QString pulito = nome.trimmed();
    if (!pulito.isEmpty()) {
        static const QRegularExpression spazi(QStringLiteral("\\s+"));
        const QStringList parole = pulito.split(spazi, Qt::SkipEmptyParts);
        const QString& prima = parole.first();
        if (parole.size() >= 2 && piuLettere >= 2)
            return (prima.left(1) + parole.at(1).left(1)).toUpper();
        if (prima.size() >= 2 && piuLettere >= 2)
            return prima.left(2).toUpper();
        return prima.left(1).toUpper();
    }
    QString cifre;
    for (const QChar c : clientId) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifre.append(c);
    }
    if (cifre.size() >= 2)
        return cifre.right(2);
    if (clientId.isEmpty())
        return QStringLiteral("?");
    return clientId.left(2);
}

ConversationAvatar::ConversationAvatar(std::optional<QString> indirizzoFoto, QString clientId, QString nome, int raggio,
                                       bool segnato, QWidget* parent)
    : QWidget(parent)
    , m_indirizzo(indirizzoFoto.value_or(QString()).trimmed())
    , m_iniziali(conversationAvatarInitials(nome, clientId, 2))
    , m_raggio(std::max(1, raggio))
{
    Q_UNUSED(segnato);
    setObjectName(QStringLiteral("conversation_avatar"));
    setFixedSize(sizeHint());
    // A picture, not a control: it names the client for screen readers.
    const QString chi = nome.trimmed().isEmpty() ? clientId : nome.trimmed();
    setAccessibleName(chi.isEmpty() ? m_iniziali : chi);
    if (!m_indirizzo.isEmpty())
        caricaFoto();
}

QSize ConversationAvatar::sizeHint() const
{
    return QSize(m_raggio * 2, m_raggio * 2);
}

void ConversationAvatar::caricaFoto()
{
    QPointer<ConversationAvatar> io(this);
    velplat::start(scaricaFoto(io, m_indirizzo, [io](QImage immagine) {
        if (!io)
            return;
        io->m_foto = std::move(immagine);
        io->update();
    }));
}

void ConversationAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF cerchio(0, 0, m_raggio * 2.0, m_raggio * 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(velSurfaceVariant(this)));
    painter.drawEllipse(cerchio);
    if (!m_indirizzo.isEmpty()) {
        if (m_foto.isNull())
            return;
        QPainterPath ritaglio;
        ritaglio.addEllipse(cerchio);
        painter.setClipPath(ritaglio);
        // Cover the circle, cropping the longer side.
        const QSizeF scalata = QSizeF(m_foto.size()).scaled(cerchio.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF dove(cerchio.center().x() - scalata.width() / 2, cerchio.center().y() - scalata.height() / 2,
                          scalata.width(), scalata.height());
        painter.drawImage(dove, m_foto);
        return;
    }
    QFont carattere = font();
    carattere.setPointSizeF(std::clamp(kPuntiIniziali, kPuntiMinimi, kPuntiMassimi));
    carattere.setWeight(QFont::DemiBold);
    painter.setFont(carattere);
    painter.setPen(QColor::fromRgba(velTextSecondary(this)));
    painter.drawText(cerchio, Qt::AlignCenter, m_iniziali);
}

} // namespace vl::conversations
