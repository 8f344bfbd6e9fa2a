#pragma once
// The signature pad: a modal drawing pad that answers the drawn signature as a PNG data
// address ("data:image/png;base64,..."), or nothing when the user cancels or dismisses it.
//
//   const std::optional<QString> firma = co_await vl::showConsentSignaturePad(this);

#include "platform/ui/modal_controller.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {
class VelTastoPopup;
class VelThemeLink;
}  // namespace vl

namespace vl::consent {

class SignaturePadArea;

class SignaturePadDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLarghezzaMassima = 620;

    explicit SignaturePadDialog(velplat::ModalController<QString>& controller, QWidget* parent = nullptr);

    SignaturePadArea* area() const { return m_area; }
    bool salvando() const { return m_salvando; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void aggiornaTasti();
    // Renders the strokes at the area's size on a worker and closes with the value; a failure
    // leaves the pad open (logged).
    QCoro::Task<> salva();

    velplat::ModalController<QString>& m_controller;
    SignaturePadArea* m_area;
    VelTastoPopup* m_cancella;
    VelTastoPopup* m_salva;
    bool m_salvando = false;
    VelThemeLink* m_theme;
};

QCoro::Task<std::optional<QString>> showConsentSignaturePad(QWidget* contesto);

} // namespace vl::consent
