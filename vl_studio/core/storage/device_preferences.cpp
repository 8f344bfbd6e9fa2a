#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"

#include <memory>

namespace vl {

namespace {

velplat::Preferences* g_installed = nullptr;

velplat::Preferences& fallbackStore()
{
    static const std::unique_ptr<velplat::Preferences> store = velplat::Preferences::inMemory();
    return *store;
}

} // namespace

velplat::Preferences& DevicePreferences::instance()
{
    return g_installed ? *g_installed : fallbackStore();
}

void DevicePreferences::setInstance(velplat::Preferences* store)
{
    g_installed = store;
}

} // namespace vl
