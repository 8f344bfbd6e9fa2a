#include "vl_studio/features/overview/blocks/overview_dim_stack.h"

#include <QVBoxLayout>

#include <algorithm>

namespace vl::overview {

OverviewDimStack::OverviewDimStack(QWidget* parent)
    : QWidget(parent)
    , m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("overview_dim_stack"));
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(0);
}

void OverviewDimStack::setVoci(std::vector<QWidget*> voci)
{
    for (QWidget* vecchia : m_voci) {
        m_colonna->removeWidget(vecchia);
        if (std::find(voci.begin(), voci.end(), vecchia) == voci.end()) {
            vecchia->hide();
            vecchia->setParent(nullptr);
            vecchia->deleteLater();
        }
    }
    m_voci = std::move(voci);
    for (QWidget* voce : m_voci) {
        voce->setParent(this);
        m_colonna->addWidget(voce);
        voce->show();
    }
}

} // namespace vl::overview

#include "moc_overview_dim_stack.cpp"
