#pragma once
// Picking the studio's logo for the invoice template: an image file chosen by the user,
// brought down to at most 600 pixels wide. The form takes the picker as a function, so a
// caller (or a test) can give another source of pictures.

#include "vl_studio/shared/dialogs/scelta_immagine.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace vl::finance {

using InvoiceLogoScelto = ImmagineAdattata;

// None when the user cancelled or the picture could not be read.
using InvoiceLogoPicker = std::function<QCoro::Task<std::optional<InvoiceLogoScelto>>(QWidget* context)>;

// The system's file chooser for pictures; the picture is decoded off the UI thread and, when
// wider than 600 pixels, scaled down and written again (PNG when it has transparency, JPEG at
// quality 85 otherwise).
QCoro::Task<std::optional<InvoiceLogoScelto>> pickInvoiceLogo(QWidget* context);

} // namespace vl::finance
