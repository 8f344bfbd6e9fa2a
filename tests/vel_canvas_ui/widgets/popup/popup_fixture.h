#pragma once
// A shown window with an overlay host and a provider container holding the editor's back
// controller, reduced motion on, and helpers to run a task in the background and find widgets.

#include "vel_canvas_ui/features/design/workspace/canvas_back_controller_provider.h"
#include "vel_canvas_ui/widgets/popup/manico_popup_spostabile.h"
#include "vel_canvas_ui/widgets/popup/velo_popup.h"

#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_scope.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "vel_kit/theme/vel_icon.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace veltest {

class PopupKitTest : public testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        m_container = std::make_unique<velplat::ProviderContainer>();
        m_root = std::make_unique<QWidget>();
        m_root->setObjectName(QStringLiteral("root"));
        m_root->resize(1200, 800);
        velplat::setProviderScope(m_root.get(), m_container.get());
        page = new QWidget(m_root.get());
        page->setObjectName(QStringLiteral("page"));
        page->setGeometry(m_root->rect());
        m_root->show();
        m_root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_root.get()));
        host = velplat::OverlayHost::install(m_root.get());
        controller = m_container->read(velui::canvasBackControllerProvider);
        controller->bind(m_handler, page);
    }

    void TearDown() override
    {
        velui::ManicoPopupSpostabile::chiudiTutti();
        velui::VeloPopup::chiudiTutti();
        m_root.reset();
        controller.reset();
        m_container.reset();
        velplat::Motion::setReducedMotion(false);
        vl::setVelIconFolder({});
        // Layers ending with the root answer their pop-ups on a posted turn: let that happen
        // here, not in the next test.
        veltest::processPostedEvents();
    }

    QWidget* root() const { return m_root.get(); }

    template<typename T>
    std::shared_ptr<Esito<T>> avvia(QCoro::Task<T> task)
    {
        auto out = std::make_shared<Esito<T>>();
        velplat::start(corri<T>(std::move(task), out));
        return out;
    }

    std::shared_ptr<Esito<bool>> avviaVuoto(QCoro::Task<> task)
    {
        auto out = std::make_shared<Esito<bool>>();
        velplat::start(corriVuoto(std::move(task), out));
        return out;
    }

    // Waits until a shown widget of that name exists.
    template<typename W = QWidget>
    W* waitFor(const QString& name) const
    {
        W* found = nullptr;
        veltest::waitUntil([&] {
            found = nullptr;
            for (W* candidate : m_root->findChildren<W*>(name)) {
                if (candidate->isVisible())
                    found = candidate;
            }
            return found != nullptr;
        });
        return found;
    }

    void click(const QString& name)
    {
        auto* button = waitFor<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    int barriers() const
    {
        int shown = 0;
        for (QWidget* barrier : m_root->findChildren<QWidget*>(QStringLiteral("vel_overlay_barrier")))
            shown += barrier->isVisible() ? 1 : 0;
        return shown;
    }

    velplat::OverlayHost* host = nullptr;
    QWidget* page = nullptr;
    std::shared_ptr<velui::CanvasBackController> controller;

private:
    std::unique_ptr<velplat::ProviderContainer> m_container;
    std::unique_ptr<QWidget> m_root;
    velui::CanvasBackController::Handler m_handler =
        std::make_shared<const std::function<bool()>>([] { return false; });
};

} // namespace veltest
