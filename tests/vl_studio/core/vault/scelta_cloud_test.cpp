#include "vl_studio/core/vault/scelta_cloud.h"

#include "platform/prefs/preferences.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace scelta_cloud_test {

struct BancoScelta {
    std::unique_ptr<velplat::Preferences> prefs = velplat::Preferences::inMemory();
    BancoScelta()
    {
        vl::DevicePreferences::setInstance(prefs.get());
        vl::SceltaCloud::azzera();
    }
    ~BancoScelta()
    {
        vl::SceltaCloud::azzera();
        vl::DevicePreferences::setInstance(nullptr);
    }
};

TEST(SceltaCloud, CloudsDefaultOnAndChangesAreSeenAtOnce)
{
    BancoScelta banco;
    int segnali = 0;
    QObject::connect(&vl::SceltaCloud::notificatore(), &vl::SceltaCloud::revisioneCambiata, &vl::SceltaCloud::notificatore(),
                     [&segnali](int) { ++segnali; });
    EXPECT_TRUE(veltest::waitOrThrow(vl::SceltaCloud::accesa("drive")));
    veltest::waitOrThrow(vl::SceltaCloud::imposta("drive", false));
    EXPECT_EQ(vl::SceltaCloud::revisione(), 1);
    EXPECT_EQ(banco.prefs->getBool("vel_cloud_dest_drive_v1"), std::optional(false));
    // The cache answers, not the store.
    banco.prefs->setBool("vel_cloud_dest_drive_v1", true);
    EXPECT_FALSE(veltest::waitOrThrow(vl::SceltaCloud::accesa("drive")));

    banco.prefs->setBool("vel_cloud_dest_icloud_v1", false);
    EXPECT_FALSE(veltest::waitOrThrow(vl::SceltaCloud::accesa("icloud")));

    veltest::waitOrThrow(vl::SceltaCloud::imposta("file", false));
    EXPECT_TRUE(veltest::waitOrThrow(vl::SceltaCloud::accesa("file")));
    EXPECT_EQ(vl::SceltaCloud::revisione(), 1);
    EXPECT_EQ(segnali, 1);
    QObject::disconnect(&vl::SceltaCloud::notificatore(), nullptr, nullptr, nullptr);
}

} // namespace scelta_cloud_test
