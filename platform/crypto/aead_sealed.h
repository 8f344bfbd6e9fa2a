#pragma once
// What authenticated encryption gives back: the ciphertext (as long as the plaintext) and the
// 16-byte tag, kept apart so that formats can place them where they need.

#include <QByteArray>

namespace velplat {

struct AeadSealed {
    QByteArray ciphertext;
    QByteArray tag;
};

} // namespace velplat
