#pragma once
// Checks shared by the kit's tests: at a text scale, every text and pill button in a widget tree
// has the room its text needs (nothing clipped or cut with an ellipsis).

#include "tests/support/task_wait.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace veltest {

// Lays out `root` at `width` (its height from its layout) and lists what is cut.
inline QStringList testiTagliati(QWidget* root)
{
    QApplication::processEvents();
    QStringList cut;
    for (vl::VelTesto* text : root->findChildren<vl::VelTesto*>()) {
        if (!text->isVisibleTo(root) || text->text().isEmpty())
            continue;
        if (text->isElided() || text->height() < text->heightForWidth(text->width()))
            cut.append(QStringLiteral("text '%1'").arg(text->text()));
    }
    for (vl::VelTastoPillola* button : root->findChildren<vl::VelTastoPillola*>()) {
        if (!button->isVisibleTo(root) || button->isBusy())
            continue;
        if (button->width() < button->sizeHint().width() || button->height() < button->sizeHint().height())
            cut.append(QStringLiteral("button '%1'").arg(button->text()));
    }
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        if (!field->isVisibleTo(root))
            continue;
        const QFontMetrics metrics(field->font());
        if (field->height() < metrics.height())
            cut.append(QStringLiteral("field '%1'").arg(field->objectName()));
    }
    return cut;
}

inline constexpr double kScaleDelTesto[] = {1.0, 1.15, 2.0};

// What is cut, one line each, for a test message.
inline std::string elenco(const QStringList& cut)
{
    return cut.join(QStringLiteral("; ")).toStdString();
}

// Kit widgets drawn with the project's icons and the Italian texts (real lengths, not keys);
// the application theme and text scale restored afterwards.
class KitScalaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));
    }
    void TearDown() override
    {
        vl::setVelIconFolder({});
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        vl::VelTheme::application()->setTextScale(1.0);
    }
};

} // namespace veltest
