#pragma once
// The dialog that offers a list and answers one choice: a title, an optional line of text, one
// button per choice (each made by the caller, in the look of its screen) and a text button
// that closes with nothing, as a tap outside and Escape do.
//
//   std::vector<vl::VelVoceScelta<Via>> voci;
//   for (const Via via : vie)
//       voci.push_back({via, [via] { return tastoDi(via); }});
//   const std::optional<Via> via = co_await vl::showVelSceltaDialog(this, opzioni, std::move(voci));

#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace vl {

struct VelSceltaOpzioni {
    QString chiave; // the dialog's key
    QString titolo;
    QString corpo{}; // no line of text when empty
    QString uscita;  // the label of the button that closes with nothing
    QString chiaveUscita;
    // Above 0, the choices scroll past this height while the title and the way out stay in view.
    int altezzaLista = 0;
};

// The title of a small dialog: bold, 17 px, wrapping.
QLabel* velTitoloDialogo(const QString& testo);

template<typename T>
struct VelVoceScelta {
    T valore;
    // The choice's button, made when the dialog is built.
    std::function<QAbstractButton*()> tasto;
};

namespace detail {
// The dialog's content around `tasti`; `scegli(i)` when the i-th is pressed.
QWidget* velSceltaContenuto(const VelSceltaOpzioni& opzioni, const std::vector<QAbstractButton*>& tasti,
                            const std::function<void(std::size_t)>& scegli, const std::function<void()>& esci);
} // namespace detail

template<typename T>
QCoro::Task<std::optional<T>> showVelSceltaDialog(QWidget* context, VelSceltaOpzioni opzioni,
                                                  std::vector<VelVoceScelta<T>> voci)
{
    std::function<QWidget*(velplat::ModalController<T>&)> costruisci =
        [opzioni = std::move(opzioni), voci = std::move(voci)](velplat::ModalController<T>& controller) -> QWidget* {
        std::vector<QAbstractButton*> tasti;
        for (const VelVoceScelta<T>& voce : voci)
            tasti.push_back(voce.tasto());
        velplat::ModalController<T> chiudi = controller;
        return detail::velSceltaContenuto(
            opzioni, tasti, [chiudi, voci](std::size_t i) mutable { chiudi.close(voci[i].valore); },
            [chiudi]() mutable { chiudi.dismiss(); });
    };
    std::optional<T> scelta = co_await showVelDialogUntilGone<T>(context, costruisci);
    co_return scelta;
}

} // namespace vl
