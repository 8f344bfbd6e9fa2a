#pragma once
// The dashboard blocks' tests: the real text table, reduced motion, the light theme, account
// preferences in memory, and a container whose to-do sources the test sets.

#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/features/overview/blocks/overview_da_fare_conti.h"
#include "vl_studio/features/overview/overview_layout_notifier.h"

#include "platform/prefs/preferences.h"
#include "platform/state/async_value.h"
#include "platform/state/provider_container.h"
#include "platform/ui/motion.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace blocktest {

// Values still loading. GCC 12 at -Og takes the empty optional moved into one for uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
inline const velplat::AsyncValue<nlohmann::ordered_json>& inAttesa()
{
    static const auto valore = velplat::AsyncValue<nlohmann::ordered_json>::loading();
    return valore;
}
#pragma GCC diagnostic pop

class Blocchi : public ::testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        vl::DevicePreferences::setInstance(m_prefs.get());
        m_previous = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        m_s = veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    }
    void TearDown() override
    {
        m_container.reset();
        vl::DevicePreferences::setInstance(nullptr);
        vl::S::setAssetsFolder(m_previous);
        velplat::Motion::setReducedMotion(false);
    }

    // A container whose to-do counts come from `fonti`.
    velplat::ProviderContainer& container(vl::overview::OverviewDaFareFonti fonti = {})
    {
        if (!m_container) {
            m_container = std::make_unique<velplat::ProviderContainer>(
                std::vector<velplat::ProviderOverride>{vl::overview::overviewDaFareFontiProvider.overrideWithValue(std::move(fonti))});
        }
        return *m_container;
    }

    void layout(const vl::overview::OverviewLayoutConfig& config) { container().readNotifier(vl::overview::overviewLayoutProvider).setConfig(config); }

    QString t(const char* key) const { return m_s.t(QString::fromLatin1(key)); }
    const vl::S& s() const { return m_s; }

private:
    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::ProviderContainer> m_container;
    QString m_previous;
    vl::S m_s;
};

} // namespace blocktest
