#include "vl_studio/features/overview/page/overview_error_view.h"

#include "vl_studio/shared/errors/pannello_errore.h"

#include <QVBoxLayout>

namespace vl::overview {

OverviewErrorView::OverviewErrorView(std::exception_ptr errore, std::function<void()> riprova, QWidget* parent)
    : QWidget(parent)
    , m_errore(errore)
{
    setObjectName(QStringLiteral("panoramica_errore"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PannelloErrore(std::move(errore), QStringLiteral("nav.overview"), std::move(riprova)));
}

} // namespace vl::overview

#include "moc_overview_error_view.cpp"
