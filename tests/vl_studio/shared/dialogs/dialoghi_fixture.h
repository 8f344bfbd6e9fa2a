#pragma once
// The overlay window with a text field in its content and the kit's openers installed; the
// icons and the light theme are restored afterwards.

#include "tests/support/overlay_window_test.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include <QLineEdit>

namespace veltest {

class DialoghiTest : public OverlayWindowTest {
protected:
    DialoghiTest()
        : OverlayWindowTest(QSize(1000, 700))
    {
    }

    void fill(QWidget* root) override
    {
        page = new QLineEdit(root);
        page->setObjectName(QStringLiteral("page_field"));
        page->setGeometry(20, 20, 200, 30);
    }

    void SetUp() override
    {
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::installaDialoghiKit();
        OverlayWindowTest::SetUp();
    }

    void TearDown() override
    {
        destroyRoot();
        vl::setVelIconFolder({});
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        OverlayWindowTest::TearDown();
    }

    QLineEdit* page = nullptr;
};

} // namespace veltest
