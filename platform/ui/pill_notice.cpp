#include "platform/ui/pill_notice.h"

#include "platform/ui/motion.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QVariantAnimation>

#include <cmath>

namespace velplat {

using namespace overlay_tokens;

namespace {

constexpr int kShadowMargin = 8;

// Cuts a plain text to `lines` lines of `width`, ending the last one with "…".
QString elideToLines(const QString& text, const QFont& font, int width, int lines)
{
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QStringList out;
    layout.beginLayout();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (i == lines - 1)
            out << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
        else
            out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out.join(QLatin1Char('\n'));
}

} // namespace

PillNotice::PillNotice(QWidget* root, const QString& text, PillOptions options)
    : QFrame(root)
    , m_options(std::move(options))
{
    const PillStyle& style = m_options.style;
    setObjectName(m_options.key.isEmpty() ? QStringLiteral("vel_pill") : m_options.key);
    setAttribute(Qt::WA_TranslucentBackground);
    m_hasAction = !m_options.actionLabel.isEmpty() && m_options.action;
    // A notice only informs: without an action it must not swallow presses meant for the
    // content beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_hasAction);
    setAccessibleName(text);

    const int shadow = style.shadow ? kShadowMargin : 0;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(style.paddingLeft + shadow, style.paddingV + shadow, style.paddingRight + shadow,
                               style.paddingV + shadow);
    layout->setSpacing(style.spacing);

    if (m_options.isError && style.errorDot.isValid()) {
        auto* dot = new QWidget(this);
        dot->setObjectName(style.dotKey);
        dot->setFixedSize(6, 6);
        dot->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 3px;").arg(style.errorDot.name()));
        layout->addWidget(dot, 0, Qt::AlignVCenter);
    }

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("vel_pill_text"));
    // Notice texts may carry data from outside: never interpret them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (style.font)
        label->setFont(*style.font);
    if (style.centerText)
        label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.text);
    label->setPalette(palette);
    if (style.maxLines > 0) {
        const int textWidth = style.maxWidth - style.paddingLeft - style.paddingRight - 2 * shadow;
        label->setText(elideToLines(text, label->font(), std::max(40, textWidth - 60), style.maxLines));
    } else {
        label->setText(text);
    }
    layout->addWidget(label, 1);

    if (m_hasAction) {
        auto* button = new QPushButton(m_options.actionLabel, this);
        button->setObjectName(QStringLiteral("vel_pill_action"));
        // A notice never takes keyboard focus from the window's content or an open modal.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        QFont font = style.font.value_or(button->font());
        font.setBold(true);
        font.setUnderline(style.underlineAction);
        button->setFont(font);
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 0; }")
                                  .arg(style.action.name(QColor::HexArgb)));
        connect(button, &QPushButton::clicked, this, [this]() {
            auto action = m_options.action;
            Q_EMIT dismissRequested();
            if (action)
                action();
        });
        layout->addWidget(button);
    }

    m_fadeDuration = Motion::duration(style.fade);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PillNotice::startFadeOut);
    if (m_fadeDuration.count() > 0) {
        m_opacity = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_opacity);
        m_fadeAnimation = new QVariantAnimation(this);
        m_fadeAnimation->setDuration(int(m_fadeDuration.count()));
        m_fadeAnimation->setStartValue(0.0);
        m_fadeAnimation->setEndValue(1.0);
        connect(m_fadeAnimation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { setFade(value.toDouble()); });
        connect(m_fadeAnimation, &QVariantAnimation::finished, this, [this]() {
            if (m_fadeAnimation->direction() == QAbstractAnimation::Backward)
                Q_EMIT dismissRequested();
        });
        setFade(0.0);
        m_fadeAnimation->start();
    }
    if (m_options.duration.count() > 0) {
        // The fade-out ends when the duration does.
        m_timer.start(std::max(std::chrono::milliseconds(0), m_options.duration - m_fadeDuration));
    }
}

void PillNotice::startFadeOut()
{
    if (!m_fadeAnimation) {
        Q_EMIT dismissRequested();
        return;
    }
    m_fadeAnimation->stop();
    m_fadeAnimation->setDirection(QAbstractAnimation::Backward);
    m_fadeAnimation->setCurrentTime(int(double(m_fadeAnimation->duration()) * m_fade));
    m_fadeAnimation->start();
}

void PillNotice::setFade(double t)
{
    m_fade = t;
    if (m_opacity)
        m_opacity->setOpacity(t);
    relayout();
}

void PillNotice::relayout()
{
    QWidget* root = parentWidget();
    if (!root)
        return;
    const PillStyle& style = m_options.style;
    const int shadow = style.shadow ? kShadowMargin : 0;
    const int available =
        std::max(0, std::min(root->width() - 2 * kLayerMargin + 2 * shadow, style.maxWidth + 2 * shadow));
    const int width = std::min(sizeHint().width(), available);
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    const int rise = int(std::lround((1.0 - m_fade) * style.fadeRise));
    setGeometry((root->width() - width) / 2, root->height() - style.bottomMargin - height + shadow + rise, width,
                height);
}

void PillNotice::paintEvent(QPaintEvent*)
{
    const PillStyle& style = m_options.style;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int shadow = style.shadow ? kShadowMargin : 0;
    const QRectF capsule = QRectF(rect()).adjusted(shadow, shadow, -shadow, -shadow);
    const double radius = std::min<double>(style.radius, capsule.height() / 2);
    if (shadow > 0) {
        // A soft shadow: rings of falling alpha, a little lower than the capsule.
        for (int i = shadow; i > 0; --i) {
            QColor ring(0, 0, 0, int(14.0 * (shadow - i + 1) / shadow));
            painter.setPen(Qt::NoPen);
            painter.setBrush(ring);
            const QRectF r = capsule.adjusted(-i + 2, -i + 4, i - 2, i);
            painter.drawRoundedRect(r, radius + i, radius + i);
        }
    }
    painter.setBrush(m_options.isError && !style.errorDot.isValid() ? style.errorBackground : style.background);
    if (style.border.alpha() > 0)
        painter.setPen(QPen(style.border, 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace velplat

#include "moc_pill_notice.cpp"
