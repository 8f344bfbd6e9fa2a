#pragma once
// The editor's dialogs, sheets, full-window dialogs and menus. Each captures the editor's
// theme, provider container, texts and back controller at the call site (CanvasPopupScope),
// holds an editor route on the back controller while it is open (so Back closes it first),
// and answers what it was closed with, or nothing when dismissed.
//
//   std::function<QWidget*(velplat::ModalController<bool>&, QWidget*)> build =
//       [](auto& controller, QWidget* ambito) { return new Question(controller, ambito); };
//   std::optional<bool> answer = co_await velui::showCanvasDialog<bool>(this, build);
//
// Content is built with `ambito` as its parent, so it sees the captured scope while it is made.

#include "vel_canvas_ui/widgets/popup/canvas_menu_lista.h"
#include "vel_canvas_ui/widgets/popup/canvas_popup_scope.h"
#include "vel_canvas_ui/widgets/popup/sopra_i_popup.h"

#include "platform/ui/overlay_host.h"

#include <QColor>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QRect>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace velui {

template<typename T>
using CanvasContenuto = std::function<QWidget*(velplat::ModalController<T>&, QWidget* ambito)>;

struct CanvasDialogOpzioni {
    std::optional<QColor> barrierColor{};
    bool barrierDismissible = true;
};

struct CanvasSheetOpzioni {
    std::optional<QColor> backgroundColor{};
    // False: the sheet takes at most 9/16 of the window's height; true: up to all of it.
    bool isScrollControlled = false;
};

template<typename T>
struct CanvasMenuVoce {
    std::optional<T> value{}; // none for a divider
    QString label{};
    QString key{};
    bool enabled = true;

    static CanvasMenuVoce divisore() { return {}; }
    bool isDivider() const { return !value.has_value(); }
};

namespace detail {

inline constexpr double kCanvasSheetQuota = 9.0 / 16.0;

template<typename T>
QCoro::Task<std::optional<T>> mostraSulHost(QWidget* target, std::function<QWidget*(velplat::ModalController<T>&)> build,
                                            velplat::ModalOptions options)
{
    velplat::OverlayHost* host = velplat::OverlayHost::of(target);
    std::optional<T> answer = co_await host->showModal<T>(build, options);
    co_return answer;
}

// The frame every canvas route shares: capture, retain, open above the pop-ups, release once
// however the route ends (a value, a dismissal or an error).
template<typename T>
QCoro::Task<std::optional<T>> apriCanvasRotta(QWidget* context, CanvasContenuto<T> builder,
                                              velplat::ModalOptions options,
                                              std::function<void(QWidget* ambito)> veste = {})
{
    std::shared_ptr<CanvasPopupScope> scope = CanvasPopupScope::cattura(context);
    scope->trattieni();
    std::function<QWidget*(velplat::ModalController<T>&)> build =
        [scope, builder = std::move(builder), veste = std::move(veste)](velplat::ModalController<T>& controller) {
            QWidget* ambito = scope->creaAmbito();
            if (veste)
                veste(ambito);
            if (builder) {
                if (QWidget* content = builder(controller, ambito))
                    ambito->layout()->addWidget(content);
            }
            return ambito;
        };
    // Not a coroutine itself: the awaited work lives in mostraSulHost's own frame.
    CanvasOpener<T> opener = [build, options](QWidget* target, bool) {
        return mostraSulHost<T>(target, build, options);
    };
    std::optional<T> result;
    try {
        result = co_await sopraIPopup<T>(context, opener);
    } catch (...) {
        scope->rilascia();
        throw;
    }
    scope->rilascia();
    co_return result;
}

} // namespace detail

template<typename T>
QCoro::Task<std::optional<T>> showCanvasDialog(QWidget* context, CanvasContenuto<T> builder,
                                               CanvasDialogOpzioni opzioni = {})
{
    velplat::ModalOptions options;
    options.barrierDismissible = opzioni.barrierDismissible;
    if (opzioni.barrierColor)
        options.barrierColor = *opzioni.barrierColor;
    return detail::apriCanvasRotta<T>(context, std::move(builder), std::move(options));
}

template<typename T>
QCoro::Task<std::optional<T>> showCanvasSheet(QWidget* context, CanvasContenuto<T> builder,
                                              CanvasSheetOpzioni opzioni = {})
{
    velplat::ModalOptions options;
    options.placement = velplat::ModalPlacement::bottomSheet();
    options.maxHeightRatio = opzioni.isScrollControlled ? 1.0 : detail::kCanvasSheetQuota;
    std::function<void(QWidget*)> veste;
    if (opzioni.backgroundColor) {
        veste = [colour = *opzioni.backgroundColor](QWidget* ambito) {
            ambito->setAutoFillBackground(true);
            QPalette palette = ambito->palette();
            palette.setColor(QPalette::Window, colour);
            ambito->setPalette(palette);
        };
    }
    return detail::apriCanvasRotta<T>(context, std::move(builder), std::move(options), std::move(veste));
}

// A full-window dialog: the barrier (labelled for screen readers) closes it when tapped.
template<typename T>
QCoro::Task<std::optional<T>> showCanvasOverlayDialog(QWidget* context, QColor barrierColor, QString barrierLabel,
                                                      CanvasContenuto<T> pageBuilder,
                                                      std::chrono::milliseconds transitionDuration)
{
    velplat::ModalOptions options;
    options.barrierColor = barrierColor;
    options.barrierDismissible = true;
    options.openDuration = transitionDuration;
    options.closeDuration = transitionDuration;
    options.margin = 0;
    CanvasContenuto<T> labelled = [pageBuilder = std::move(pageBuilder), barrierLabel](
                                      velplat::ModalController<T>& controller, QWidget* ambito) -> QWidget* {
        if (velplat::ModalLayer* layer = controller.layer())
            layer->setAccessibleName(barrierLabel);
        return pageBuilder ? pageBuilder(controller, ambito) : nullptr;
    };
    return detail::apriCanvasRotta<T>(context, std::move(labelled), std::move(options));
}

// A menu at `position` (a rectangle in the window's overlay coordinates): the chosen item's
// value, or nothing when dismissed.
template<typename T>
QCoro::Task<std::optional<T>> showCanvasMenu(QWidget* context, QList<CanvasMenuVoce<T>> entries, QRect position,
                                             std::optional<QRgb> color = std::nullopt)
{
    velplat::ModalOptions options;
    options.placement = velplat::ModalPlacement::anchored(position);
    options.barrierColor = Qt::transparent;
    options.margin = 8;
    CanvasContenuto<T> builder = [entries, color](velplat::ModalController<T>& controller, QWidget* ambito) -> QWidget* {
        QList<CanvasMenuRiga> rows;
        for (const CanvasMenuVoce<T>& entry : entries)
            rows.append({entry.label, entry.key, entry.enabled, entry.isDivider()});
        auto* list = new CanvasMenuLista(rows, color, ambito);
        QObject::connect(list, &CanvasMenuLista::scelta, list, [&controller, entries](int index) {
            if (index >= 0 && index < entries.size() && entries[index].value)
                controller.close(*entries[index].value);
        });
        return list;
    };
    return detail::apriCanvasRotta<T>(context, std::move(builder), std::move(options));
}

} // namespace velui
