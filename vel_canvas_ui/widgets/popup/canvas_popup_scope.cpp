#include "vel_canvas_ui/widgets/popup/canvas_popup_scope.h"

#include "vel_canvas_ui/features/design/workspace/canvas_back_controller_provider.h"

#include "platform/state/provider_scope.h"
#include "vel_kit/theme/vel_theme.h"

#include <QDebug>
#include <QVBoxLayout>
#include <QWidget>

namespace velui {

std::shared_ptr<CanvasPopupScope> CanvasPopupScope::cattura(const QWidget* context)
{
    std::shared_ptr<CanvasPopupScope> scope(new CanvasPopupScope);
    scope->m_container = velplat::findProviderScope(context);
    if (scope->m_container) {
        try {
            scope->m_backController = scope->m_container->read(canvasBackControllerProvider);
        } catch (const std::exception& error) {
            qInfo().noquote() << "[popup] no back controller:" << error.what();
        }
    }
    scope->m_theme = vl::VelTheme::of(context);
    scope->m_testi = CanvasI18n::of(context);
    return scope;
}

void CanvasPopupScope::trattieni()
{
    if (m_backController && !m_hold)
        m_hold = m_backController->retainCanvasRoute();
}

void CanvasPopupScope::rilascia()
{
    if (!m_hold)
        return;
    const int generation = *m_hold;
    m_hold.reset();
    if (m_backController)
        m_backController->releaseCanvasRoute(generation);
}

QWidget* CanvasPopupScope::creaAmbito() const
{
    auto* ambito = new QWidget;
    ambito->setObjectName(QStringLiteral("canvas_popup_ambito"));
    auto* layout = new QVBoxLayout(ambito);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_theme && m_theme != vl::VelTheme::application()) {
        auto* theme = new vl::VelTheme(ambito);
        theme->follow(m_theme, [](const vl::VelThemeData& data) { return data; });
    }
    if (m_container)
        velplat::setProviderScope(ambito, m_container);
    CanvasI18n::setScope(ambito, m_testi);
    return ambito;
}

} // namespace velui
