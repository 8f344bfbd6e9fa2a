#pragma once
// Kit tests paint with the project's icons and restore the application theme afterwards.

#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"

#include <gtest/gtest.h>

class KitTest : public ::testing::Test {
protected:
    void SetUp() override { vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons")); }
    void TearDown() override
    {
        vl::setVelIconFolder({});
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        vl::VelTheme::application()->setTextScale(1.0);
    }
};
