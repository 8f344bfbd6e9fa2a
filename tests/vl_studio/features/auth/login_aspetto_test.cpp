// The sign-in screen's own marks in both themes: the password eye is a drawn icon that follows
// the field, and the legal links take the theme's accent instead of the toolkit's link blue.
#include "tests/vl_studio/features/auth/login_fixture.h"

#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"

#include <QToolButton>

namespace veltest {
namespace login_aspetto_test {
namespace {

class LoginAspettoTest : public LoginTest {
protected:
    void TearDown() override
    {
        LoginTest::TearDown();
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
    }
};

TEST_F(LoginAspettoTest, TheEyeAndTheLinksAreDrawnInTheThemeColours)
{
    const struct {
        const char* name;
        vl::VelThemeData tema;
    } temi[] = {{"light", vl::AppTheme::lightTheme()}, {"dark", vl::AppTheme::darkTheme()}};
    for (const auto& tema : temi) {
        SCOPED_TRACE(tema.name);
        vl::VelTheme::application()->setData(tema.tema);
        apri();
        auto* occhio = trova<QToolButton>(QStringLiteral("login_password_occhio"));
        ASSERT_NE(occhio, nullptr);
        EXPECT_TRUE(occhio->text().isEmpty());
        ASSERT_FALSE(occhio->icon().isNull());
        const QImage primaImmagine = occhio->icon().pixmap(18).toImage();
        premi(QStringLiteral("login_password_occhio"));
        EXPECT_EQ(trova<QLineEdit>(QStringLiteral("login_password"))->echoMode(), QLineEdit::Normal);
        EXPECT_NE(occhio->icon().pixmap(18).toImage(), primaImmagine) << "the eye shows the other state";

        auto* legale = trova<QLabel>(QStringLiteral("login_legale"));
        ASSERT_NE(legale, nullptr);
        const QString accento = QColor::fromRgba(vl::velAccent(legale)).name();
        EXPECT_EQ(legale->text().count(accento), 2) << legale->text().toStdString();
        delete screen;
    }
}

} // namespace
} // namespace login_aspetto_test
} // namespace veltest
