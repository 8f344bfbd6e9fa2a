#include "vl_studio/features/conversations/studio_chat/studio_message_bubble.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/studio_chat/handoff_card.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_righe.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_data.h"
#include "platform/async/zone_handler.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kLarghezzaFotoBolla = 280;
constexpr int kAltezzaFoto = 180;

bool scuro(const QWidget* w)
{
    return velThemeOf(w).isDark();
}

// The width of a wrapped text in a bubble: its natural width, at most the box's inner width.
int larghezzaTesto(const QLabel* label, const QString& testo, int maxWidth)
{
    QFont font = label->font();
    font.setPixelSize(14);
    const QFontMetrics metriche(font);
    int naturale = 0;
    for (const QString& riga : testo.split(QLatin1Char('\n')))
        naturale = std::max(naturale, metriche.horizontalAdvance(riga));
    return std::min(naturale + 4, std::max(80, maxWidth - 28 - 16));
}

QLabel* nota(const Json& row, QWidget* parent)
{
    const QString testo = rigaTesto(row, "content");
    auto* label = new QLabel(testo, parent);
    label->setObjectName(QStringLiteral("studio_chat_nota"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setContentsMargins(0, 8, 0, 8);
    label->setStyleSheet(QStringLiteral("font-size: 11px; font-style: italic; color: %1;")
                             .arg(QColor::fromRgba(velTextMuted(parent)).name()));
    if (testo.isEmpty())
        label->hide();
    return label;
}

} // namespace

QColor studioBubbleColor(bool mine, bool dark)
{
    if (mine)
        return QColor::fromRgba(dark ? 0xFF3A3A3C : 0xFFD1D1D6);
    return QColor::fromRgba(dark ? 0xFF1F1F21 : 0xFFE5E5EA);
}

QWidget* creaStudioMessageBubble(StudioBubbleDati dati, QWidget* parent)
{
    if (studioRowIsHandoff(dati.message))
        return new HandoffCard(std::move(dati), parent);
    if (studioRowIsSystem(dati.message))
        return nota(dati.message, parent);
    auto* riga = new QWidget(parent);
    auto* colonna = new QVBoxLayout(riga);
    colonna->setContentsMargins(0, 0, 0, 4);
    colonna->setSpacing(2);
    const bool mine = dati.mine;
    if (!mine && !dati.senderLabel.isEmpty()) {
        auto* etichetta = new QLabel(dati.senderLabel, riga);
        etichetta->setObjectName(QStringLiteral("studio_chat_mittente"));
        etichetta->setContentsMargins(14, 0, 0, 0);
        etichetta->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600; color: %1;").arg(dati.accentColor.name()));
        colonna->addWidget(etichetta, 0, mine ? Qt::AlignRight : Qt::AlignLeft);
    }
    auto* bolla = new StudioMessageBubble(std::move(dati), riga);
    colonna->addWidget(bolla, 0, mine ? Qt::AlignRight : Qt::AlignLeft);
    return riga;
}

StudioMessageBubble::StudioMessageBubble(StudioBubbleDati dati, QWidget* parent)
    : QWidget(parent)
    , m_dati(std::move(dati))
{
    setObjectName(QStringLiteral("studio_chat_bolla"));
    setMaximumWidth(m_dati.maxWidth);
    const bool testoChiaro = m_dati.mine && scuro(this);
    const QColor primario = testoChiaro ? QColor(Qt::white) : QColor::fromRgba(velTextPrimary(this));
    const QColor tenue = testoChiaro ? QColor(0xC7, 0xC7, 0xCC) : QColor::fromRgba(velTextMuted(this));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(14, 9, 14, 9);
    colonna->setSpacing(0);

    const QString citata = rigaTesto(m_dati.message, "reply_to_preview");
    if (!citata.isEmpty()) {
        auto* quote = new QLabel(this);
        quote->setObjectName(QStringLiteral("studio_chat_citazione"));
        quote->setText(fontMetrics().elidedText(citata.simplified(), Qt::ElideRight, 2 * (m_dati.maxWidth - 60)));
        quote->setWordWrap(true);
        quote->setFixedWidth(larghezzaTesto(quote, quote->text(), m_dati.maxWidth) + 16);
        QColor fondo = m_dati.accentColor;
        fondo.setAlphaF(0.08);
        quote->setStyleSheet(QStringLiteral("background: %1; border-left: 3px solid %2; border-radius: 10px; padding: 6px 8px;"
                                            " font-size: 12px; color: %3;")
                                 .arg(fondo.name(QColor::HexArgb), m_dati.accentColor.name(),
                                      QColor::fromRgba(velTextSecondary(this)).name()));
        quote->ensurePolished();
        quote->setMinimumHeight(quote->heightForWidth(quote->width()));
        colonna->addWidget(quote);
        colonna->addSpacing(6);
    }
    if (studioMediaType(m_dati.message).startsWith(QStringLiteral("image")) && m_dati.loadImage) {
        auto* foto = new QLabel(this);
        foto->setObjectName(QStringLiteral("studio_chat_foto"));
        foto->setFixedSize(kLarghezzaFotoBolla, kAltezzaFoto);
        foto->setAlignment(Qt::AlignCenter);
        foto->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0.06); border-radius: 10px;"));
        colonna->addWidget(foto);
        colonna->addSpacing(6);
        velplat::start(caricaImmagine(foto));
    }
    const QString contenuto = rigaTesto(m_dati.message, "content");
    if (!contenuto.isEmpty()) {
        auto* testo = new QLabel(contenuto, this);
        testo->setObjectName(QStringLiteral("studio_chat_testo"));
        testo->setWordWrap(true);
        testo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A fixed width lets the wrapped text take the height it needs.
        testo->setFixedWidth(larghezzaTesto(testo, contenuto, m_dati.maxWidth));
        const bool vocale = studioMediaType(m_dati.message) == QStringLiteral("voice");
        testo->setStyleSheet(QStringLiteral("font-size: 14px; color: %1;%2")
                                 .arg(primario.name(), vocale ? QStringLiteral(" font-style: italic;") : QString()));
        testo->ensurePolished();
        testo->setMinimumHeight(testo->heightForWidth(testo->width()));
        colonna->addWidget(testo);
    }
    colonna->addSpacing(3);
    auto* ora = new QLabel(studioRowTime(m_dati.message), this);
    ora->setObjectName(QStringLiteral("studio_chat_ora"));
    ora->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(tenue.name()));
    colonna->addWidget(ora, 0, Qt::AlignRight);
    setAccessibleName(contenuto.isEmpty() ? studioRowTime(m_dati.message) : contenuto);
}

QCoro::Task<> StudioMessageBubble::caricaImmagine(QLabel* label)
{
    QPointer<QLabel> guardia(label);
    const auto carica = m_dati.loadImage;
    const Json riga = m_dati.message;
    const QImage immagine = co_await carica(riga);
    if (!guardia || immagine.isNull())
        co_return;
    const qreal ratio = guardia->devicePixelRatioF();
    QImage coperta = immagine.scaled(QSize(kLarghezzaFotoBolla, kAltezzaFoto) * ratio, Qt::KeepAspectRatioByExpanding,
                                     Qt::SmoothTransformation);
    const QRect centro((coperta.width() - kLarghezzaFotoBolla * ratio) / 2, (coperta.height() - kAltezzaFoto * ratio) / 2,
                       kLarghezzaFotoBolla * ratio, kAltezzaFoto * ratio);
    QPixmap pixmap(QSize(kLarghezzaFotoBolla, kAltezzaFoto) * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bordo;
    bordo.addRoundedRect(QRectF(0, 0, pixmap.width(), pixmap.height()), 10 * ratio, 10 * ratio);
    painter.setClipPath(bordo);
    painter.drawImage(QPoint(0, 0), coperta.copy(centro));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    guardia->setStyleSheet(QString());
    guardia->setPixmap(pixmap);
}

void StudioMessageBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(studioBubbleColor(m_dati.mine, scuro(this)));
    const qreal raggio = VelAspetto::of(this).nuovo ? 18 : 10;
    painter.drawRoundedRect(QRectF(rect()), raggio, raggio);
}

void StudioMessageBubble::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_dati.onReply) {
        m_dati.onReply(m_dati.message);
        event->accept();
    }
}

} // namespace vl::conversations
