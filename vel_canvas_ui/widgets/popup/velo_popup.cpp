#include "vel_canvas_ui/widgets/popup/velo_popup.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <optional>
#include <vector>

namespace velui {

namespace {

// One press as seen by every widget it travels through.
struct IdentitaPremuta {
    quint64 timestamp = 0;
    QPointF globalPos;
    Qt::MouseButton button = Qt::NoButton;

    bool operator==(const IdentitaPremuta& other) const
    {
        return timestamp == other.timestamp && globalPos == other.globalPos && button == other.button;
    }
};

IdentitaPremuta identitaDi(const QMouseEvent* press)
{
    return {press->timestamp(), press->globalPosition(), press->button()};
}

std::optional<IdentitaPremuta>& puntatoreDiChiusura()
{
    static std::optional<IdentitaPremuta> closing;
    return closing;
}

std::vector<QPointer<VeloPopup>>& veliAperti()
{
    static std::vector<QPointer<VeloPopup>> veils;
    return veils;
}

void togliVelo(const VeloPopup* veil)
{
    auto& veils = veliAperti();
    veils.erase(std::remove_if(veils.begin(), veils.end(),
                               [veil](const QPointer<VeloPopup>& open) { return open.isNull() || open == veil; }),
                veils.end());
}

// The process-wide pointer route: sees every press before its target does. Installed by the
// first veil and kept for the run.
class RottaPremute : public QObject {
public:
    static void installa()
    {
        static RottaPremute* route = nullptr;
        if (route || !qApp)
            return;
        route = new RottaPremute(qApp);
        qApp->installEventFilter(route);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        const auto* press = static_cast<const QMouseEvent*>(event);
        const IdentitaPremuta identity = identitaDi(press);
        // A press bubbling up to parents is the same press: handled once.
        if (m_last && *m_last == identity)
            return false;
        m_last = identity;
        if (puntatoreDiChiusura() && !(*puntatoreDiChiusura() == identity))
            puntatoreDiChiusura().reset();
        const auto* target = static_cast<const QWidget*>(watched);
        const std::vector<QPointer<VeloPopup>> snapshot = veliAperti();
        for (const auto& veil : snapshot) {
            if (veil && veil->riceviPremuta(target, press->globalPosition())) {
                puntatoreDiChiusura() = identity;
            }
        }
        return false;
    }

private:
    using QObject::QObject;
    std::optional<IdentitaPremuta> m_last;
};

} // namespace

VeloPopup::VeloPopup(std::function<void()> chiudi, QWidget* parent)
    : QWidget(parent)
    , m_chiudi(std::move(chiudi))
{
    setObjectName(QStringLiteral("velo_popup"));
    // Translucent: presses go through to what lies beneath; the route above watches them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    RottaPremute::installa();
    veliAperti().emplace_back(this);
}

VeloPopup::~VeloPopup()
{
    togliVelo(this);
}

void VeloPopup::chiudiTutti()
{
    std::vector<std::function<void()>> actions;
    for (const auto& veil : veliAperti()) {
        if (veil)
            actions.push_back(veil->m_chiudi);
    }
    veliAperti().clear();
    for (const auto& action : actions) {
        if (action)
            action();
    }
}

bool VeloPopup::premutaHaChiuso(const QMouseEvent* press)
{
    return press && puntatoreDiChiusura() && *puntatoreDiChiusura() == identitaDi(press);
}

bool VeloPopup::haPuntatoreDiChiusura()
{
    return puntatoreDiChiusura().has_value();
}

bool VeloPopup::sottoDiMe(const QWidget* target) const
{
    if (!target || target->window() != window())
        return false;
    const QWidget* parent = parentWidget();
    if (!parent)
        return true;
    // Find the sibling of this veil that holds the target: stacked after the veil, it is above.
    const QWidget* branch = target;
    while (branch && branch->parentWidget() != parent)
        branch = branch->parentWidget();
    if (!branch)
        return true;
    const QObjectList& siblings = parent->children();
    return siblings.indexOf(const_cast<QWidget*>(branch)) < siblings.indexOf(const_cast<VeloPopup*>(this));
}

bool VeloPopup::riceviPremuta(const QWidget* target, QPointF globalPos)
{
    if (!isVisible() || !QRectF(rect()).contains(mapFromGlobal(globalPos)) || !sottoDiMe(target))
        return false;
    const bool wasOpen = std::any_of(veliAperti().begin(), veliAperti().end(),
                                     [this](const QPointer<VeloPopup>& open) { return open == this; });
    togliVelo(this);
    if (!wasOpen)
        return false;
    if (m_chiudi)
        m_chiudi();
    return true;
}

} // namespace velui

#include "moc_velo_popup.cpp"
