#include "vel_impronta/account/testi_account_ricordati.h"

#include <QTextBoundaryFinder>

namespace velimp {

QString nomeAccount(const ChiaveImpronta& chiave)
{
    const QString nome = chiave.nome.trimmed();
    return nome.isEmpty() ? chiave.studioId : nome;
}

QString inizialeAccount(const QString& nome)
{
    if (nome.isEmpty())
        return QStringLiteral("?");
    // A whole grapheme: an emoji with a modifier stays one character.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, nome);
    const qsizetype fine = finder.toNextBoundary();
    return nome.left(fine > 0 ? fine : 1).toUpper();
}

} // namespace velimp
