#pragma once
// Small marks shared by the sign-in screens: the eye of a password field and links inside a
// sentence, both drawn in the theme's colours (an emoji or the toolkit's default link blue
// would be missing or unreadable on a dark theme).

#include <QString>

class QAbstractButton;
class QLabel;

namespace vl::auth {

// The eye shows "show the password" while the text is hidden, "hide it" while shown.
void mettiOcchio(QAbstractButton* tasto, bool nascosta);

// Gives `label` the rich text `html` in which every "<a href=...>text</a>" is drawn in the
// theme's accent, now and whenever the theme changes.
void frasiConCollegamenti(QLabel* label, QString html);

} // namespace vl::auth
