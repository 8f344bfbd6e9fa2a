#pragma once
// The gallery's WhatsApp call page: the call rows of a thread in each direction and state, read
// from message rows as the back end writes them, the call panels' buttons and a refused
// request's text.

class QWidget;

namespace velgallery {

QWidget* chiamate();

} // namespace velgallery
