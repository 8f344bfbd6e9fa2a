#include "platform/ui/popup_layer.h"

#include "platform/ui/overlay_tokens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace velplat {

using namespace overlay_tokens;

PopupLayer::PopupLayer(QWidget* root, QWidget* content, const QRect& anchorInRoot)
    : QFrame(root)
    , m_anchor(anchorInRoot)
{
    setObjectName(QStringLiteral("vel_popup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    QCoreApplication::instance()->installEventFilter(this);
}

PopupLayer::~PopupLayer()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void PopupLayer::relayout()
{
    QWidget* root = parentWidget();
    if (!root)
        return;
    const QRect area = root->rect();
    const QSize hint = sizeHint().expandedTo(minimumSizeHint());
    const int width = std::max(0, std::min(hint.width(), area.width() - 2 * kLayerMargin));
    const int height = std::max(0, std::min(hasHeightForWidth() ? heightForWidth(width) : hint.height(),
                                            area.height() - 2 * kLayerMargin));
    int y = m_anchor.bottom() + 1 + kAnchorGap;
    const int above = m_anchor.top() - kAnchorGap - height;
    if (y + height > area.height() - kLayerMargin && above >= kLayerMargin)
        y = above;
    const int x = std::clamp(m_anchor.left(), kLayerMargin, std::max(kLayerMargin, area.width() - kLayerMargin - width));
    y = std::clamp(y, kLayerMargin, std::max(kLayerMargin, area.height() - kLayerMargin - height));
    setGeometry(x, y, width, height);
}

bool PopupLayer::belongsToRoot(const QWidget* widget) const
{
    const QWidget* root = parentWidget();
    return root && widget && (widget == root || root->isAncestorOf(widget));
}

bool PopupLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (m_dismissed || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The press still reaches its widget: the pop-up is not modal.
        if (belongsToRoot(widget) && widget != this && !isAncestorOf(widget)) {
            m_dismissed = true;
            Q_EMIT dismissRequested();
        }
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && belongsToRoot(widget)) {
            m_dismissed = true;
            Q_EMIT dismissRequested();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace velplat

#include "moc_popup_layer.cpp"
