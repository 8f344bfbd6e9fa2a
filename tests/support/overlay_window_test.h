#pragma once
// A shown, active root window with an overlay host, reduced motion on (answers come on the next
// loop turn), and helpers that run a show-operation in the background, then find, wait for and
// click widgets through the window. A fixture fills the window in fill(), before it is shown.

#include "platform/async/zone_handler.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace veltest {

class OverlayWindowTest : public testing::Test {
protected:
    explicit OverlayWindowTest(QSize size)
        : m_size(size)
    {
    }

    // The content under the overlays.
    virtual void fill(QWidget* root) { Q_UNUSED(root); }

    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        m_root = std::make_unique<QWidget>();
        m_root->setObjectName(QStringLiteral("root"));
        m_root->resize(m_size);
        fill(m_root.get());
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
        // Layers ending with the root answer their modals on a posted turn: let that happen here,
        // not in the next test.
        veltest::processPostedEvents();
    }

    QWidget* root() const { return m_root.get(); }
    void destroyRoot() { m_root.reset(); }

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

    // A click delivered through the window, so it lands on whatever widget is on top there.
    void clickAt(QPoint posInRoot) { QTest::mouseClick(m_root->windowHandle(), Qt::LeftButton, {}, posInRoot); }
    void clickOutside() { clickAt(QPoint(5, 5)); }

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

private:
    QSize m_size;
    std::unique_ptr<QWidget> m_root;
};

} // namespace veltest
