#pragma once
// The overlay window with a provider container holding the editor's back controller and a page
// filling it; the pop-ups still open and the icons are cleared afterwards.

#include "vel_canvas_ui/features/design/workspace/canvas_back_controller_provider.h"
#include "vel_canvas_ui/widgets/popup/manico_popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/velo_popup.h"

#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"
#include "tests/support/overlay_window_test.h"
#include "vel_kit/theme/vel_icon.h"

#include <memory>

namespace veltest {

class PopupKitTest : public OverlayWindowTest {
protected:
    PopupKitTest()
        : OverlayWindowTest(QSize(1200, 800))
    {
    }

    void fill(QWidget* root) override
    {
        velplat::setProviderScope(root, m_container.get());
        page = new QWidget(root);
        page->setObjectName(QStringLiteral("page"));
        page->setGeometry(root->rect());
    }

    void SetUp() override
    {
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        m_container = std::make_unique<velplat::ProviderContainer>();
        OverlayWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        controller = m_container->read(velui::canvasBackControllerProvider);
        controller->bind(m_handler, page);
    }

    void TearDown() override
    {
        velui::ManicoPopupSpostabile::chiudiTutti();
        velui::VeloPopup::chiudiTutti();
        destroyRoot();
        controller.reset();
        m_container.reset();
        vl::setVelIconFolder({});
        OverlayWindowTest::TearDown();
    }

    QWidget* page = nullptr;
    std::shared_ptr<velui::CanvasBackController> controller;

private:
    std::unique_ptr<velplat::ProviderContainer> m_container;
    velui::CanvasBackController::Handler m_handler =
        std::make_shared<const std::function<bool()>>([] { return false; });
};

} // namespace veltest
