#include "vl_studio/shared/navigation/indietro_dentro.h"

#include "platform/routing/router.h"

#include <QPointer>
#include <QVBoxLayout>

#include <vector>

namespace vl {

namespace {

// Oldest first; a nested view made later sits inside (or above) earlier ones.
std::vector<QPointer<IndietroDentro>>& registro()
{
    static std::vector<QPointer<IndietroDentro>> tutti;
    return tutti;
}

} // namespace

IndietroDentro::IndietroDentro(bool attivo, std::function<void()> indietro, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_attivo(attivo)
    , m_indietro(std::move(indietro))
{
    setObjectName(QStringLiteral("vel_indietro_dentro"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    registro().emplace_back(this);
}

IndietroDentro::~IndietroDentro()
{
    auto& tutti = registro();
    std::erase_if(tutti, [this](const QPointer<IndietroDentro>& p) { return !p || p == this; });
}

IndietroDentro* IndietroDentro::inCorso(const QWidget* window)
{
    const auto& tutti = registro();
    for (auto it = tutti.rbegin(); it != tutti.rend(); ++it) {
        IndietroDentro* dentro = *it;
        if (dentro && dentro->m_attivo && dentro->isVisible() && dentro->window() == window)
            return dentro;
    }
    return nullptr;
}

bool ritornoDentroLaSezione(const QWidget* context, velplat::Router* router)
{
    if (context) {
        if (IndietroDentro* dentro = IndietroDentro::inCorso(context->window())) {
            if (dentro->m_indietro)
                dentro->m_indietro();
            return true;
        }
    }
    return router && router->canPop() && router->pop();
}

} // namespace vl

#include "moc_indietro_dentro.cpp"
