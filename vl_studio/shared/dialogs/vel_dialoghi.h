#pragma once
// The show-operations of every modal question, notice and small form. Each is an in-window
// overlay above `context`'s window, awaited by the caller; the answer arrives once the dialog
// has finished its closing animation. Dialogs take the look (classic or new) of `context`.
//
//   if (!co_await showVelConfirm(this, tr("Delete?"), tr("It cannot be undone."), {.destructive = true}))
//       co_return;

#include "platform/ui/overlay_host.h"

#include <QRgb>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace vl {

struct VelConfirmOpzioni {
    QString confirmLabel{}; // "common.confirm" when empty
    QString cancelLabel{};  // "common.cancel" when empty
    QString confirmKey{};   // the confirm button's key, "vel_conferma_si" when empty
    bool destructive = false;
    QString icon{};
    std::optional<QRgb> accentColor{};
};

struct VelInfoOpzioni {
    QString icon{};
    std::optional<QRgb> accentColor{};
};

struct VelContentOpzioni {
    QString closeLabel{}; // without one, no actions and a close button in the title row
    QString icon{};
    std::optional<QRgb> accentColor{};
    int maxWidth = 380;
};

struct VelFormDialogOpzioni {
    QString confirmLabel{};
    QString cancelLabel{};
    QString icon{};
    std::optional<QRgb> accentColor{};
    int maxWidth = 400;
    // Awaited on confirm; unless it yields true the dialog stays open.
    std::function<QCoro::Task<bool>()> onConfirm{};
};

// True only when confirm was pressed; false on cancel and on a dismissal.
QCoro::Task<bool> showVelConfirm(QWidget* context, QString title, QString message, VelConfirmOpzioni opzioni = {});

// Completes when the notice has been closed.
QCoro::Task<> showVelInfoDialog(QWidget* context, QString title, QString message, VelInfoOpzioni opzioni = {});

// A dialog around `content` (the dialog takes it); completes when closed.
QCoro::Task<> showVelContentDialog(QWidget* context, QString title, QWidget* content, VelContentOpzioni opzioni = {});

// `content` (taken) in the kit's panel with cancel and confirm: true when confirmed, false when
// cancelled, nothing when dismissed by a click outside or Escape.
QCoro::Task<std::optional<bool>> showVelFormDialog(QWidget* context, QString title, QWidget* content,
                                                   VelFormDialogOpzioni opzioni = {});

// Waits while `action` runs (buttons disabled, no way out); a failure (false or an exception)
// shows `errorText` and offers a retry. True only when the action succeeded.
QCoro::Task<bool> showVelConfirmConAttesa(QWidget* context, QString title, QString message, QString confirmLabel,
                                          QString waitingText, QString errorText,
                                          std::function<QCoro::Task<bool>()> action);

namespace detail {
velplat::ModalOptions velDialogModalOptions(bool barrierDismissible);
// The built dialog, in the new look when `context` is in it.
QWidget* velDialogVestito(const QWidget* context, QWidget* dialog);
} // namespace detail

// Shows the dialog `builder` makes; answers what it closes with, once it has fully gone.
template<typename T>
QCoro::Task<std::optional<T>> showVelDialogUntilGone(QWidget* context,
                                                     std::function<QWidget*(velplat::ModalController<T>&)> builder,
                                                     bool barrierDismissible = true)
{
    velplat::OverlayHost* host = velplat::OverlayHost::of(context);
    std::function<QWidget*(velplat::ModalController<T>&)> build =
        [builder = std::move(builder), context = QPointer<QWidget>(context)](velplat::ModalController<T>& controller) {
            return detail::velDialogVestito(context, builder ? builder(controller) : nullptr);
        };
    const velplat::ModalOptions options = detail::velDialogModalOptions(barrierDismissible);
    std::optional<T> answer = co_await host->showModal<T>(build, options);
    co_return answer;
}

// Installs the kit's openers: the information dialog of VelInfoButton and the question of
// VelChiudiConDomanda. Called once at start-up (and by tests).
void installaDialoghiKit();

// The question "leave without saving?": true for leave; false for stay or a click outside.
QCoro::Task<bool> chiediEsciSenzaSalvare(QWidget* context);

} // namespace vl
