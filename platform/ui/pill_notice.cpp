#include "platform/ui/pill_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velplat {

using namespace overlay_tokens;

PillNotice::PillNotice(QWidget* root, const QString& text, PillOptions options)
    : QFrame(root)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("vel_pill"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#vel_pill { background-color: %1; border-radius: %2px; }"
                                 "#vel_pill_text { color: %3; }"
                                 "#vel_pill_action { color: %4; background: transparent; border: none; font-weight: 600; }")
                      .arg(QLatin1String(m_options.isError ? kPillErrorBackground : kPillBackground))
                      .arg(kPillRadius)
                      .arg(QLatin1String(kPillText), QLatin1String(kPillAction)));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 8, 12, 8);
    layout->setSpacing(12);

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("vel_pill_text"));
    // Notice texts may carry data from outside: never interpret them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    layout->addWidget(label, 1);

    if (!m_options.actionLabel.isEmpty() && m_options.action) {
        auto* button = new QPushButton(m_options.actionLabel, this);
        button->setObjectName(QStringLiteral("vel_pill_action"));
        // A notice never takes keyboard focus from the window's content or an open modal.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this]() {
            auto action = m_options.action;
            Q_EMIT dismissRequested();
            if (action)
                action();
        });
        layout->addWidget(button);
    }

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PillNotice::dismissRequested);
    if (m_options.duration.count() > 0)
        m_timer.start(m_options.duration);
}

void PillNotice::relayout()
{
    QWidget* root = parentWidget();
    if (!root)
        return;
    const int available = std::max(0, std::min(root->width() - 2 * kLayerMargin, kPillMaxWidth));
    const int width = std::min(sizeHint().width(), available);
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    setGeometry((root->width() - width) / 2, root->height() - kPillBottomMargin - height, width, height);
}

} // namespace velplat
