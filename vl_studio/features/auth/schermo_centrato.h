#pragma once
// The frame of the short screens after sign-in: a scrolling page with one centred column.

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace vl::auth {

// Fills `pagina` with a scroll area holding a column at most 460 wide, centred both ways;
// returns the column's layout.
QVBoxLayout* colonnaCentrata(QWidget* pagina);

// A centred, wrapping text line of the column.
QLabel* rigaCentrata(const QString& text, const QString& key, int pixelSize, bool bold);

} // namespace vl::auth
