#pragma once
// The one rule for a new password: at least 8 characters (code points), an upper-case letter,
// a decimal digit of any script and a symbol (anything that is not a letter, a digit or white
// space: punctuation, signs and emoji count).

#include <QList>
#include <QString>

namespace vl {

// What a password lacks, in this order.
enum class MancaPassword { lunghezza, maiuscola, numero, simbolo };

QList<MancaPassword> cosaMancaPassword(const QString& password);
bool passwordForte(const QString& password);
// The hint under a password field, from the current text table: the rule for an empty
// password, what is missing, or that it is strong.
QString testoPassword(const QString& password);

} // namespace vl
