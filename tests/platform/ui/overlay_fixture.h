#pragma once
// A shown, active root window with a button in its content and an overlay host, plus a
// helper that runs a modal to its answer in the background.

#include "platform/async/zone_handler.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace veltest {

template<typename T>
struct ModalRun {
    bool done = false;
    std::optional<T> answer;
};

template<typename T>
QCoro::Task<> runModal(velplat::OverlayHost* host, std::function<QWidget*(velplat::ModalController<T>&)> build,
                       velplat::ModalOptions options, std::shared_ptr<ModalRun<T>> run)
{
    run->answer = co_await host->showModal<T>(std::move(build), std::move(options));
    run->done = true;
}

// A dialog with a text field, an "OK" button answering the field's text and a "Cancel"
// button that dismisses.
inline std::function<QWidget*(velplat::ModalController<QString>&)> textDialog(const QString& name)
{
    return [name](velplat::ModalController<QString>& controller) {
        auto* dialog = new QWidget;
        dialog->setObjectName(name);
        dialog->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(dialog);
        auto* field = new QLineEdit(dialog);
        field->setObjectName(name + QStringLiteral("_field"));
        auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
        ok->setObjectName(name + QStringLiteral("_ok"));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
        cancel->setObjectName(name + QStringLiteral("_cancel"));
        layout->addWidget(field);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        QObject::connect(ok, &QPushButton::clicked, dialog, [&controller, field]() { controller.close(field->text()); });
        QObject::connect(cancel, &QPushButton::clicked, dialog, [&controller]() { controller.dismiss(); });
        dialog->resize(240, 140);
        return dialog;
    };
}

class OverlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        m_root = std::make_unique<QWidget>();
        m_root->setObjectName(QStringLiteral("root"));
        m_root->resize(800, 600);
        below = new QPushButton(QStringLiteral("Below"), m_root.get());
        below->setObjectName(QStringLiteral("below"));
        below->setGeometry(20, 20, 120, 40);
        QObject::connect(below, &QPushButton::clicked, [this]() { ++belowClicks; });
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
    std::shared_ptr<ModalRun<T>> open(std::function<QWidget*(velplat::ModalController<T>&)> build,
                                      velplat::ModalOptions options = {})
    {
        auto run = std::make_shared<ModalRun<T>>();
        velplat::start(runModal<T>(host, std::move(build), std::move(options), run));
        return run;
    }

    // A click delivered through the window, so it lands on whatever widget is on top there.
    void clickAt(QPoint posInRoot) { QTest::mouseClick(m_root->windowHandle(), Qt::LeftButton, {}, posInRoot); }

    template<typename W = QWidget>
    W* find(const QString& name) const
    {
        return m_root->findChild<W*>(name);
    }

    QList<QWidget*> barriers() const { return m_root->findChildren<QWidget*>(QStringLiteral("vel_overlay_barrier")); }

    velplat::OverlayHost* host = nullptr;
    QPushButton* below = nullptr;
    int belowClicks = 0;

private:
    std::unique_ptr<QWidget> m_root;
};

} // namespace veltest
