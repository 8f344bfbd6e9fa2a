#pragma once
// Section-guide tests: an in-memory preference store, the project's icons and texts, reduced
// motion (no scrolling animation to wait for), and a shown window of a given size.

#include "platform/prefs/preferences.h"
#include "platform/ui/motion.h"
#include "tests/support/task_wait.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/page/vel_page_header.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class GuidaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));
        velplat::Motion::setReducedMotion(true);
    }
    void TearDown() override
    {
        m_windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vl::VelPageHeader::setGuidaLookup({});
        vl::DevicePreferences::setInstance(nullptr);
        vl::setVelIconFolder({});
        velplat::Motion::setReducedMotion(false);
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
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
        settle();
        return raw;
    }

    // Lets queued after-frame work and deferred deletions run.
    static void settle()
    {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::vector<std::unique_ptr<QWidget>> m_windows;
};
