#pragma once
// The gallery's pages: each builds one group of kit components in a column, in the look in
// force for the widget it is placed under.

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace velgallery {

struct Pagina {
    QString nome;
    // Builds the components; called once per look.
    std::function<QWidget*()> crea;
    // Whether the page shows a classic and a new-look block (else only what it builds).
    bool dueAspetti = true;
};

std::vector<Pagina> pagine();

} // namespace velgallery
