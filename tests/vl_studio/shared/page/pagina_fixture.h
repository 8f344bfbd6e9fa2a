#pragma once
// Page-kit tests: an in-memory preference store, the project's icons, and the application
// theme and motion restored afterwards. Each test gets its own provider container.

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "platform/ui/motion.h"
#include "tests/support/test_support.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/page/section_nav_collapsed_notifier.h"
#include "vl_studio/shared/page/vel_page_header.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class PaginaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        velplat::Motion::setReducedMotion(true);
    }
    void TearDown() override
    {
        m_windows.clear();
        m_container.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vl::setMainNavCollapser({});
        vl::VelPageHeader::setGuidaLookup({});
        vl::VelPageHeader::setProvaGuidataOpener({});
        vl::VelPageHeader::setInfoDialog({});
        vl::DevicePreferences::setInstance(nullptr);
        vl::setVelIconFolder({});
        velplat::Motion::setReducedMotion(false);
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        vl::VelTheme::application()->setTextScale(1.0);
    }

    velplat::ProviderContainer& container()
    {
        if (!m_container)
            m_container = std::make_unique<velplat::ProviderContainer>();
        return *m_container;
    }

    // A shown top-level window of the given size, filled by `content`.
    QWidget* window(int width, int height, QWidget* content)
    {
        auto window = std::make_unique<QWidget>();
        window->resize(width, height);
        content->setParent(window.get());
        content->setGeometry(0, 0, width, height);
        window->show();
        QWidget* raw = window.get();
        m_windows.push_back(std::move(window));
        return raw;
    }

    // Lets queued after-frame work run.
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<velplat::ProviderContainer> m_container;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};
