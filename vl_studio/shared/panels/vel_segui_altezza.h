#pragma once
// A scroll area sized by its content (VelCorpoScorrevole) learns of a change of its content's
// size hint only if told: rows that restyle themselves for the new look or a larger text grow
// after the area's height was settled. This makes the area update its own geometry whenever
// its content's layout changes.

class QScrollArea;

namespace vl {

void velSeguiAltezza(QScrollArea* area);

} // namespace vl
