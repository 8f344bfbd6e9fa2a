#pragma once
// Overwrites key material held in a QByteArray where it lies, in a way the compiler may not
// drop, for the few places where a secret has to leave SecretBytes (an AES job's input).
//
//   QByteArray copia = segreto.view().toByteArray();
//   ... use copia ...
//   velplat::secureWipe(copia);

#include <QByteArray>

namespace velplat {

// Afterwards `bytes` holds as many zero bytes as before. Its own buffer is overwritten in place;
// a buffer it still shares with another array is left to that holder, and `bytes` gets zeros of
// its own.
void secureWipe(QByteArray& bytes);

} // namespace velplat
