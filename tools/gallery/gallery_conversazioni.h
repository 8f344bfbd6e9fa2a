#pragma once
// The gallery's conversations page: the composer field with its emoji strip (the emoji button
// opens and closes the strip, a picked emoji lands at the caret, Enter "sends" by clearing the
// field), the website mark and the empty detail pane.

class QWidget;

namespace velgallery {

QWidget* conversazioni();

} // namespace velgallery
