#pragma once
// The overlay window with a button in its content, plus a helper that runs a modal to its
// answer in the background.

#include "tests/support/overlay_window_test.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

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

class OverlayTest : public OverlayWindowTest {
protected:
    OverlayTest()
        : OverlayWindowTest(QSize(800, 600))
    {
    }

    void fill(QWidget* root) override
    {
        below = new QPushButton(QStringLiteral("Below"), root);
        below->setObjectName(QStringLiteral("below"));
        below->setGeometry(20, 20, 120, 40);
        QObject::connect(below, &QPushButton::clicked, [this]() { ++belowClicks; });
    }

    template<typename T>
    std::shared_ptr<ModalRun<T>> open(std::function<QWidget*(velplat::ModalController<T>&)> build,
                                      velplat::ModalOptions options = {})
    {
        auto run = std::make_shared<ModalRun<T>>();
        velplat::start(runModal<T>(host, std::move(build), std::move(options), run));
        return run;
    }

    // Every barrier, a finished one still lingering hidden included.
    QList<QWidget*> barriers() const { return root()->findChildren<QWidget*>(QStringLiteral("vel_overlay_barrier")); }

    QPushButton* below = nullptr;
    int belowClicks = 0;
};

} // namespace veltest
