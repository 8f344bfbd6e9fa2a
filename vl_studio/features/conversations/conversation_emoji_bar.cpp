#include "vl_studio/features/conversations/conversation_emoji_bar.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace vl::conversations {

namespace {

constexpr int kEmojiTaglia = 22;
constexpr int kSpazioLati = 7;
constexpr int kSpazioSopra = 6;
constexpr int kRaggioTocco = 10;

// One emoji of the strip: drawn from the colour emoji font, with a rounded touch area that
// lights up under the pointer and with keyboard focus.
class TastoEmoji final : public QAbstractButton {
public:
    TastoEmoji(const QString& emoji, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(emoji);
        setObjectName(QStringLiteral("conversation_emoji_") + emoji);
        // Screen readers speak the emoji's own name; the description says what a press does.
        setAccessibleName(emoji);
        setAccessibleDescription(S::current().t(QStringLiteral("conversations.emoji_insert")));
        setToolTip(emoji);
        // A click leaves the caret in the composer; Tab still reaches the emoji.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        QFont f = font();
        f.setPixelSize(kEmojiTaglia);
        // The colour emoji font first: other fonts on the system carry black-and-white
        // drawings of some of these code points and would win the fallback.
        f.setFamilies(QStringList{QStringLiteral("Noto Color Emoji")} + f.families());
        setFont(f);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 2 * kSpazioLati, metrics.height() + 2 * kSpazioSopra};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus() || isDown()) {
            QColor fill = QColor::fromRgba(velTextPrimary(this));
            fill.setAlphaF(isDown() ? 0.12 : 0.06);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(rect()), kRaggioTocco, kRaggioTocco);
        }
        painter.setPen(QColor::fromRgba(velTextPrimary(this)));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The strip scrolls sideways without a scroll bar, which would not fit its height: the
// wheel turns into a sideways move, and a focused emoji is scrolled into view.
class StrisciaScorrevole final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint pixels = event->pixelDelta();
        const QPoint angle = event->angleDelta();
        int step = 0;
        if (!pixels.isNull())
            step = pixels.y() != 0 ? pixels.y() : pixels.x();
        else
            step = (angle.y() != 0 ? angle.y() : angle.x()) / 2;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step);
        event->accept();
    }
};

} // namespace

const QStringList& ConversationEmojiBar::emoji()
{
    static const QStringList list{
        QStringLiteral("😀"), QStringLiteral("😃"), QStringLiteral("😄"), QStringLiteral("😁"),
        QStringLiteral("😅"), QStringLiteral("😂"), QStringLiteral("🤣"), QStringLiteral("😊"),
        QStringLiteral("😇"), QStringLiteral("🙂"), QStringLiteral("😉"), QStringLiteral("😍"),
        QStringLiteral("🥰"), QStringLiteral("😘"), QStringLiteral("😋"), QStringLiteral("😎"),
        QStringLiteral("🤔"), QStringLiteral("😐"), QStringLiteral("😢"), QStringLiteral("😭"),
        QStringLiteral("😡"), QStringLiteral("🤯"), QStringLiteral("😱"), QStringLiteral("🙄"),
        QStringLiteral("👍"), QStringLiteral("👎"), QStringLiteral("👏"), QStringLiteral("🙏"),
        QStringLiteral("💪"), QStringLiteral("\u270C\uFE0F"), QStringLiteral("🤝"), QStringLiteral("👋"),
        QStringLiteral("\u2764\uFE0F"), QStringLiteral("🧡"), QStringLiteral("💛"), QStringLiteral("💚"),
        QStringLiteral("💙"), QStringLiteral("💜"), QStringLiteral("🖤"), QStringLiteral("💯"),
        QStringLiteral("🔥"), QStringLiteral("✨"), QStringLiteral("⭐"), QStringLiteral("🎉"),
        QStringLiteral("🎊"), QStringLiteral("💐"), QStringLiteral("🌸"), QStringLiteral("🌿"),
        QStringLiteral("📅"), QStringLiteral("📌"), QStringLiteral("✅"), QStringLiteral("❌"),
        QStringLiteral("\u26A0\uFE0F"), QStringLiteral("💬"), QStringLiteral("📷"), QStringLiteral("🎤"),
    };
    return list;
}

ConversationEmojiBar::ConversationEmojiBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("conversation_emoji_bar"));
    setFixedHeight(kAltezza);
    auto* outer = new QHBoxLayout(this);
    // The top border line is painted in the first pixel row.
    outer->setContentsMargins(0, 1, 0, 0);
    auto* scroll = new StrisciaScorrevole(this);
    scroll->setObjectName(QStringLiteral("conversation_emoji_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAccessibleName(S::current().t(QStringLiteral("conversations.emoji_insert")));
    auto* strip = new QWidget(scroll);
    strip->setAutoFillBackground(false);
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(6, 0, 6, 0);
    line->setSpacing(0);
    for (const QString& e : emoji()) {
        auto* button = new TastoEmoji(e, strip);
        connect(button, &QAbstractButton::clicked, this, [this, e] { Q_EMIT picked(e); });
        line->addWidget(button, 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
    scroll->setWidget(strip);
    outer->addWidget(scroll);
    m_theme = new VelThemeLink(this, [this] { update(); });
}

void ConversationEmojiBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velSurface(this)));
    painter.fillRect(QRect(0, 0, width(), 1), QColor::fromRgba(velBorder(this)));
}

} // namespace vl::conversations
