#include "vel_canvas_ui/widgets/popup/sposta_carta.h"

#include "vel_canvas_ui/widgets/popup/trascinamento.h"

#include "platform/ui/popup_placement.h"

#include <QHash>
#include <QVBoxLayout>

namespace velui {

namespace {

QHash<QString, QPoint>& offsetRicordati()
{
    static QHash<QString, QPoint> offsets;
    return offsets;
}

// One axis: inside the 8 px margins, or no move at all where the window is too small.
int assePosato(int target, int base, int current, int extent, int room)
{
    const int bound = room - extent - velplat::kPopupEdgeMargin;
    if (bound >= velplat::kPopupEdgeMargin)
        return std::clamp(target, velplat::kPopupEdgeMargin, bound);
    return base + current;
}

} // namespace

SpostaCarta::SpostaCarta(const QString& key, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_key(key)
    , m_child(child)
    , m_offset(offsetRicordati().value(key))
{
    setObjectName(QStringLiteral("sposta_carta_") + key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        layout->addWidget(m_child);
    m_base = pos();
    Trascinamento::installa(
        this, [this](QPoint movement) { trascina(movement); }, [this]() { fineTrascinamento(); });
}

void SpostaCarta::apply()
{
    m_applying = true;
    m_applied = m_offset;
    move(m_base + m_offset);
    m_applying = false;
}

void SpostaCarta::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A move that is not ours comes from whoever placed the card: that is the new base.
    if (!m_applying && pos() != m_base + m_applied) {
        m_base = pos();
        apply();
    }
}

void SpostaCarta::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (pos() != m_base + m_offset)
        apply();
}

void SpostaCarta::trascina(QPoint movement)
{
    if (!m_child || !isVisible())
        return;
    QWidget* screen = window();
    const QPoint base = mapTo(screen, QPoint(0, 0)) - m_applied;
    const QPoint target = base + m_offset + movement;
    const int x = assePosato(target.x(), base.x(), m_offset.x(), width(), screen->width());
    const int y = assePosato(target.y(), base.y(), m_offset.y(), height(), screen->height());
    m_offset = QPoint(x, y) - base;
    apply();
}

void SpostaCarta::fineTrascinamento()
{
    offsetRicordati().insert(m_key, m_offset);
}

} // namespace velui

#include "moc_sposta_carta.cpp"
