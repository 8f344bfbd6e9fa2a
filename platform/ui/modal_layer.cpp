#include "platform/ui/modal_layer.h"

#include "platform/ui/motion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace velplat {

using namespace overlay_tokens;

ModalLayer::ModalLayer(QWidget* root, ModalOptions options, std::function<void()> onFinished)
    : QWidget(root)
    , m_options(std::move(options))
    , m_onFinished(std::move(onFinished))
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("vel_overlay_barrier"));
    // Input that content widgets ignore must stop here, never reach what lies below.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        setProgress(value.toDouble());
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this]() {
        if (m_closing)
            scheduleFinish();
    });
}

ModalLayer::~ModalLayer()
{
    // The content goes first: its teardown may still reach the controller kept alive here.
    delete m_content.data();
    if (!m_finished) {
        m_finished = true;
        if (m_onFinished && QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(m_onFinished));
    }
}

ModalLayer* ModalLayer::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* layer = qobject_cast<ModalLayer*>(const_cast<QWidget*>(w)))
            return layer;
    }
    return nullptr;
}

bool ModalLayer::attemptClose()
{
    if (m_closing)
        return false;
    if (m_closeGuard && !m_closeGuard())
        return false;
    requestClose();
    return true;
}

void ModalLayer::setContent(QWidget* content)
{
    if (m_content)
        m_content->removeEventFilter(this);
    m_content = content;
    if (!m_content)
        return;
    m_content->setParent(this);
    m_content->installEventFilter(this);
    m_content->show();
    positionContent();
}

void ModalLayer::open()
{
    const auto duration = Motion::duration(m_options.openDuration);
    if (duration.count() <= 0) {
        setProgress(1.0);
        return;
    }
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setDuration(int(duration.count()));
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    setProgress(0.0);
    m_animation->start();
}

void ModalLayer::requestClose()
{
    if (m_closing)
        return;
    m_closing = true;
    m_animation->stop();
    Q_EMIT closingStarted();
    const auto nominal = Motion::duration(m_options.closeDuration);
    // A layer interrupted while opening closes in the share of time it had travelled.
    const int duration = int(std::lround(double(nominal.count()) * m_progress));
    if (duration <= 0) {
        setProgress(0.0);
        scheduleFinish();
        return;
    }
    m_animation->setEasingCurve(QEasingCurve::InCubic);
    m_animation->setDuration(duration);
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(0.0);
    m_animation->start();
}

void ModalLayer::closeImmediately()
{
    const bool wasClosing = m_closing;
    m_closing = true;
    m_animation->stop();
    hide();
    if (!wasClosing)
        Q_EMIT closingStarted();
    scheduleFinish();
}

void ModalLayer::scheduleFinish()
{
    // The application is the context: the layer may be deleted before the turn comes, and
    // then its destructor completes instead.
    QTimer::singleShot(0, QCoreApplication::instance(), [self = QPointer<ModalLayer>(this)]() {
        if (self)
            self->finish();
    });
}

void ModalLayer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    hide();
    Q_EMIT finished();
    auto done = std::move(m_onFinished);
    deleteLater();
    // Resumes the awaiting coroutine, which may delete anything, this layer included.
    if (done)
        done();
}

QRect ModalLayer::restingContentRect() const
{
    if (!m_content)
        return {};
    const QRect area = rect();
    const QSize hint = m_content->sizeHint()
                           .expandedTo(m_content->minimumSizeHint())
                           .expandedTo(m_content->minimumSize())
                           .boundedTo(m_content->maximumSize());
    const auto heightFor = [this, &hint](int width) {
        return m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : hint.height();
    };
    switch (m_options.placement.kind) {
    case ModalPlacement::Kind::BottomSheet: {
        const int width = std::min(area.width(), kBottomSheetMaxWidth);
        const int maxHeight = int(area.height() * m_options.maxHeightRatio.value_or(kBottomSheetMaxHeightRatio));
        const int height = std::min(heightFor(width), maxHeight);
        return {(area.width() - width) / 2, area.height() - height, width, height};
    }
    case ModalPlacement::Kind::Anchored: {
        const QRect anchor = m_options.placement.anchor;
        const int margin = m_options.margin;
        const int width = std::max(0, std::min(hint.width(), area.width() - 2 * margin));
        const int height = std::max(0, std::min(heightFor(width), area.height() - 2 * margin));
        int y = anchor.bottom() + 1 + kAnchorGap;
        const int above = anchor.top() - kAnchorGap - height;
        if (y + height > area.height() - margin && above >= margin)
            y = above;
        const int x = std::clamp(anchor.left(), margin, std::max(margin, area.width() - margin - width));
        y = std::clamp(y, margin, std::max(margin, area.height() - margin - height));
        return {x, y, width, height};
    }
    case ModalPlacement::Kind::Center:
        break;
    }
    const int margin = m_options.margin;
    const QRect available = area.adjusted(margin, margin, -margin, -margin);
    int maxHeight = available.height();
    if (m_options.maxHeightRatio)
        maxHeight = std::min(maxHeight, int(area.height() * *m_options.maxHeightRatio));
    const int width = std::max(0, std::min(hint.width(), available.width()));
    const int height = std::max(0, std::min(heightFor(width), maxHeight));
    return {(area.width() - width) / 2, (area.height() - height) / 2, width, height};
}

void ModalLayer::positionContent()
{
    if (!m_content)
        return;
    QRect target = restingContentRect();
    const double remaining = 1.0 - m_progress;
    const int travel = m_options.placement.kind == ModalPlacement::Kind::BottomSheet ? target.height()
                                                                                      : kModalSlideDistance;
    target.translate(0, int(std::lround(remaining * travel)));
    m_content->setGeometry(target);
}

void ModalLayer::setProgress(double progress)
{
    m_progress = progress;
    positionContent();
    update();
}

void ModalLayer::paintEvent(QPaintEvent*)
{
    QColor color = m_options.barrierColor;
    color.setAlphaF(float(color.alphaF() * m_progress));
    QPainter painter(this);
    painter.fillRect(rect(), color);
}

void ModalLayer::resizeEvent(QResizeEvent*)
{
    positionContent();
}

void ModalLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_pressOnBarrier = !(m_content && m_content->geometry().contains(event->position().toPoint()));
}

void ModalLayer::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool onBarrier = !(m_content && m_content->geometry().contains(event->position().toPoint()));
    if (std::exchange(m_pressOnBarrier, false) && onBarrier && m_options.barrierDismissible)
        attemptClose();
}

void ModalLayer::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void ModalLayer::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void ModalLayer::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void ModalLayer::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void ModalLayer::keyPressEvent(QKeyEvent* event)
{
    // Keys the content leaves unhandled stop here rather than reaching the root.
    event->accept();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_options.barrierDismissible)
        attemptClose();
}

void ModalLayer::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

QList<QWidget*> ModalLayer::focusCandidates() const
{
    QList<QWidget*> candidates;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this))
            candidates.append(w);
    }
    return candidates;
}

bool ModalLayer::focusNextPrevChild(bool next)
{
    // Tab cycles inside the layer: focus must not wander to the content below.
    const QList<QWidget*> candidates = focusCandidates();
    if (candidates.isEmpty()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    qsizetype index = -1;
    QWidget* current = QApplication::focusWidget();
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (candidates[i] == current || candidates[i]->isAncestorOf(current))
            index = i;
    }
    qsizetype target = 0;
    if (index < 0)
        target = next ? 0 : candidates.size() - 1;
    else
        target = (index + (next ? 1 : candidates.size() - 1)) % candidates.size();
    candidates[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ModalLayer::focusFirst()
{
    const QList<QWidget*> candidates = focusCandidates();
    if (candidates.isEmpty())
        setFocus(Qt::OtherFocusReason);
    else
        candidates.first()->setFocus(Qt::OtherFocusReason);
}

bool ModalLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        positionContent();
    return QWidget::eventFilter(watched, event);
}

} // namespace velplat

#include "moc_modal_layer.cpp"
