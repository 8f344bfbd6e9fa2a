#pragma once
// The layout menu of the overview: the eight blocks in page order, each with a visibility
// switch, a drag handle and (for five of them) its option sheet; and the way back to the default
// layout. Every change goes straight through OverviewLayoutNotifier: there is no save step.
//
//   vl::showOverviewLayoutMenu(page, container, vl::S::current());   // returns at once

#include "vel_kit/i18n/s.h"

#include <QString>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace vl::overview {

// The name of a block ("stats" gives the text of "overview.block_numbers"); any other text as is.
QString overviewNomeBlocco(const S& s, const QString& blockId);

// Opens the menu in the shared panel over `page` and returns at once.
void showOverviewLayoutMenu(QWidget* page, velplat::ProviderContainer& container, const S& s);

} // namespace vl::overview
