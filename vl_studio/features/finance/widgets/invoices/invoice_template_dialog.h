#pragma once
// The studio's fiscal heading (business data, tax numbers, numbering, regime, document
// heading, logo): loaded from the back end, edited in a form dialog and saved back.

#include <qcoro/qcorotask.h>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace vl::finance {

// Completes after the dialog has closed and, when the user saved, after the save and its notice.
QCoro::Task<> showFinanceInvoiceTemplateDialog(QWidget* contesto, velplat::ProviderContainer& container);

} // namespace vl::finance
