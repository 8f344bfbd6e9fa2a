#include "platform/ui/overlay_host.h"
#include "tests/support/test_support.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/language/language_picker.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace language_picker_test {

namespace {

using vl::LanguagePicker;

class LanguagePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS) + QStringLiteral("/icons"));
        m_window.resize(800, 600);
        velplat::OverlayHost::install(&m_window);
        m_window.show();
    }
    void TearDown() override { vl::setVelIconFolder({}); }

    // The six items of the open menu, in order.
    QList<QAbstractButton*> items(LanguagePicker& picker)
    {
        QList<QAbstractButton*> found;
        if (!picker.menu())
            return found;
        for (const char* code : {"it", "en", "es", "de", "fr", "pt"}) {
            if (auto* item = picker.menu()->findChild<QAbstractButton*>(QStringLiteral("vel_lingua_") + QLatin1String(code)))
                found.append(item);
        }
        return found;
    }

    QWidget m_window;
};

TEST_F(LanguagePickerTest, ShowsTheCodeInCapitalsAndMarksTheCurrentLanguage)
{
    struct Case {
        QString lingua;
        QString shown;
        int boldIndex; // -1: none
    };
    const Case cases[] = {
        {QStringLiteral("pt"), QStringLiteral("PT"), 5},
        {QStringLiteral("it"), QStringLiteral("IT"), 0},
        {QStringLiteral("xx"), QStringLiteral("XX"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lingua.toStdString());
        auto* picker = new LanguagePicker(c.lingua, &m_window);
        picker->show();
        EXPECT_EQ(picker->text(), c.shown);
        EXPECT_EQ(picker->accessibleName(), c.shown);
        QTest::mouseClick(picker, Qt::LeftButton);
        const QList<QAbstractButton*> list = items(*picker);
        ASSERT_EQ(list.size(), 6);
        QStringList labels;
        for (int i = 0; i < list.size(); ++i) {
            labels << list[i]->text();
            EXPECT_EQ(list[i]->font().bold(), i == c.boldIndex) << i;
        }
        EXPECT_EQ(labels, QStringList({"IT", "EN", "ES", "DE", "FR", "PT"}));
        // The menu opens 40 below the button's top.
        const QPoint buttonTop = picker->mapTo(&m_window, QPoint(0, 0));
        EXPECT_GE(picker->menu()->mapTo(&m_window, QPoint(0, 0)).y(), buttonTop.y() + 40);
        velplat::OverlayHost::of(&m_window)->closePopup();
        delete picker;
    }
}

TEST_F(LanguagePickerTest, ChoosingALanguageHandsItsCodeEvenWhenCurrent)
{
    auto* picker = new LanguagePicker(QStringLiteral("de"), &m_window);
    picker->show();
    QSignalSpy chosen(picker, &LanguagePicker::selected);
    for (const char* code : {"de", "fr"}) {
        QTest::mouseClick(picker, Qt::LeftButton);
        auto* item = picker->menu()->findChild<QAbstractButton*>(QStringLiteral("vel_lingua_") + QLatin1String(code));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(item, Qt::LeftButton);
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.takeFirst().at(0).toString(), QLatin1String(code));
        EXPECT_TRUE(veltest::waitUntil([this] { return !velplat::OverlayHost::of(&m_window)->hasPopup(); }))
            << "choosing closes the menu";
    }
}

TEST_F(LanguagePickerTest, DismissingTheMenuChoosesNothing)
{
    auto* picker = new LanguagePicker(QStringLiteral("en"), &m_window);
    picker->show();
    QSignalSpy chosen(picker, &LanguagePicker::selected);
    QTest::mouseClick(picker, Qt::LeftButton);
    ASSERT_TRUE(velplat::OverlayHost::of(&m_window)->hasPopup());
    QTest::keyClick(picker->menu(), Qt::Key_Escape);
    EXPECT_TRUE(veltest::waitUntil([&] { return !velplat::OverlayHost::of(&m_window)->hasPopup(); }));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(LanguagePicker::bandiera(QStringLiteral("en")), QStringLiteral("\U0001F1EC\U0001F1E7"));
    EXPECT_TRUE(LanguagePicker::bandiera(QStringLiteral("xx")).isEmpty());
}

} // namespace

} // namespace language_picker_test
