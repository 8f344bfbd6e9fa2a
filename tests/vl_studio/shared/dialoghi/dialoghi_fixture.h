#pragma once
// A shown, active window with an overlay host and a text field in its content, the kit's
// openers installed, reduced motion on (answers come on the next loop turn), and helpers that
// run a show-operation in the background and click or type through the window.

#include "platform/async/zone_handler.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/dialoghi/vel_dialoghi.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace veltest {

class DialoghiTest : public testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::installaDialoghiKit();
        m_root = std::make_unique<QWidget>();
        m_root->setObjectName(QStringLiteral("root"));
        m_root->resize(1000, 700);
        page = new QLineEdit(m_root.get());
        page->setObjectName(QStringLiteral("page_field"));
        page->setGeometry(20, 20, 200, 30);
        m_root->show();
        m_root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_root.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_root.get()));
        host = velplat::OverlayHost::install(m_root.get());
    }

    void TearDown() override
    {
        m_root.reset();
        velplat::Motion::setReducedMotion(false);
        vl::setVelIconFolder({});
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        // Layers ending with the root answer their dialogs on a posted turn: let that happen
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

    template<typename W = QWidget>
    W* find(const QString& name) const
    {
        return m_root->findChild<W*>(name);
    }

    // Waits until a widget of that name is shown.
    template<typename W = QWidget>
    W* waitFor(const QString& name) const
    {
        W* found = nullptr;
        veltest::waitUntil([&] {
            found = m_root->findChild<W*>(name);
            return found && found->isVisible();
        });
        return found;
    }

    void click(const QString& name)
    {
        auto* button = waitFor<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void clickOutside() { QTest::mouseClick(m_root->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5)); }

    void pressEscape()
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_root.get();
        QTest::keyClick(target, Qt::Key_Escape);
    }

    // Barriers on screen (a finished one may linger hidden until deleted).
    int barriers() const
    {
        int shown = 0;
        for (QWidget* barrier : m_root->findChildren<QWidget*>(QStringLiteral("vel_overlay_barrier")))
            shown += barrier->isVisible() ? 1 : 0;
        return shown;
    }

    velplat::OverlayHost* host = nullptr;
    QLineEdit* page = nullptr;

private:
    std::unique_ptr<QWidget> m_root;
};

} // namespace veltest
