#pragma once
// The gallery page of the section guide's card and the settings-style channel rows.

class QWidget;

namespace velgallery {

QWidget* guidaECanali();

} // namespace velgallery
