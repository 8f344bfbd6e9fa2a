#pragma once
// The option sheets of the five overview blocks that have options ("stats", "token",
// "activity", "funnel", "errors"): each edits a working copy of its block's fields of the
// layout and applies them together on Save; cancel, close and a click outside apply nothing.
//
//   co_await vl::showOverviewBlockEditSheet(page, container, QStringLiteral("token"));

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace vl::overview {

// Whether the block has an option sheet.
bool overviewBloccoHaOpzioni(const QString& blockId);

// Completes once the sheet is closed; at once, showing nothing, for a block without one.
QCoro::Task<> showOverviewBlockEditSheet(QWidget* context, velplat::ProviderContainer& container, QString blockId);

} // namespace vl::overview
