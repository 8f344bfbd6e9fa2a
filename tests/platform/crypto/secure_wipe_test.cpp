#include "platform/crypto/secure_wipe.h"

#include <gtest/gtest.h>

namespace secure_wipe_test {

using namespace velplat;

TEST(SecureWipe, OverwritesTheBufferWhereItLies)
{
    QByteArray segreto(32, '\x5a');
    const char* dove = segreto.constData();
    secureWipe(segreto);
    ASSERT_EQ(segreto.constData(), dove);
    EXPECT_EQ(segreto, QByteArray(32, '\0'));
}

TEST(SecureWipe, LeavesAnotherHoldersBytesAlone)
{
    const QByteArray altro(16, '\x11');
    QByteArray copia = altro;
    secureWipe(copia);
    EXPECT_EQ(copia, QByteArray(16, '\0'));
    EXPECT_EQ(altro, QByteArray(16, '\x11'));

    QByteArray vuoto;
    secureWipe(vuoto);
    EXPECT_TRUE(vuoto.isEmpty());
}

} // namespace secure_wipe_test
