#include "vl_studio/features/conversations/composer_text_value.h"
#include "vl_studio/features/conversations/conversation_composer_field.h"
#include "vl_studio/features/conversations/conversation_emoji_bar.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_theme.h"
#include "tests/support/task_wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace conversation_composer_field_test {

namespace {

using namespace vl::conversations;

const QString kPollice = QStringLiteral("\U0001F44D");

class CampoComposer : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        m_previous = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        // The trailing button is the owner's, named by the owner.
        auto* allega = new QToolButton;
        allega->setAccessibleName(QStringLiteral("Attach"));
        m_field = std::make_unique<ConversationComposerField>(QStringLiteral("Message"), allega);
        m_field->setSendAction([this] { ++m_sends; });
    }
    void TearDown() override
    {
        m_field.reset();
        // The other tests read keys: the empty table becomes current again.
        vl::S::setAssetsFolder(QStringLiteral("/nonexistent-texts"));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        vl::S::setAssetsFolder(m_previous);
    }

    // Types `text` as a user would, leaving the caret at its end.
    void scrivi(const QString& text) { QTest::keyClicks(m_field->editor(), text); }

    QAbstractButton* tastoEmoji(ConversationEmojiBar& bar, const QString& emoji)
    {
        return bar.findChild<QAbstractButton*>(QStringLiteral("conversation_emoji_") + emoji);
    }

    std::unique_ptr<ConversationComposerField> m_field;
    int m_sends = 0;
    QString m_previous;
};

TEST(InsertEmojiIntoController, ReplacesTheSelectionAndLeavesTheCaretAfterTheText)
{
    const struct {
        const char* caso;
        ComposerTextValue prima;
        QString testo;
        int caret;
    } casi[] = {
        {"caret between two letters", {QStringLiteral("ab"), 1, 1}, QStringLiteral("a") + kPollice + QStringLiteral("b"), 3},
        {"middle letter selected", {QStringLiteral("abc"), 1, 2}, QStringLiteral("a") + kPollice + QStringLiteral("c"), 3},
        {"selection made backwards", {QStringLiteral("abc"), 2, 1}, QStringLiteral("a") + kPollice + QStringLiteral("c"), 3},
        {"no selection appends", {QStringLiteral("ab"), -1, -1}, QStringLiteral("ab") + kPollice, 4},
        {"empty text", {QString(), -1, -1}, kPollice, 2},
    };
    for (const auto& c : casi) {
        const ComposerTextValue dopo = insertEmojiIntoController(c.prima, kPollice);
        EXPECT_EQ(dopo.text, c.testo) << c.caso;
        EXPECT_EQ(dopo.selectionStart, c.caret) << c.caso;
        EXPECT_EQ(dopo.selectionEnd, c.caret) << c.caso;
    }
}

TEST_F(CampoComposer, TypingFillsTheField)
{
    scrivi(QStringLiteral("ciao"));
    EXPECT_EQ(m_field->text(), QStringLiteral("ciao"));
    EXPECT_EQ(m_sends, 0);
}

TEST_F(CampoComposer, EnterSendsAndModifiedEnterStartsALineOrIsLeftAlone)
{
    const struct {
        const char* caso;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int sends;
        QString testo;
    } casi[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, 1, QStringLiteral("hi")},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1, QStringLiteral("hi")},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, 0, QStringLiteral("hi\n")},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, 0, QStringLiteral("hi\n")},
        {"Shift+keypad Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, 0, QStringLiteral("hi\n")},
        {"another key", Qt::Key_A, Qt::NoModifier, 0, QStringLiteral("hia")},
    };
    for (const auto& c : casi) {
        m_field->setText({});
        m_sends = 0;
        scrivi(QStringLiteral("hi"));
        QTest::keyClick(m_field->editor(), c.key, c.modifiers);
        EXPECT_EQ(m_sends, c.sends) << c.caso;
        EXPECT_EQ(m_field->text(), c.testo) << c.caso;
    }
}

TEST_F(CampoComposer, AltEnterDoesNotSend)
{
    scrivi(QStringLiteral("hi"));
    QTest::keyClick(m_field->editor(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(m_sends, 0);
    EXPECT_TRUE(m_field->text().startsWith(QStringLiteral("hi")));
}

TEST_F(CampoComposer, EnterHeldDownSendsOnce)
{
    scrivi(QStringLiteral("hi"));
    for (bool ripetuto : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), ripetuto);
        QApplication::sendEvent(m_field->editor(), &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(m_field->editor(), &release);
    EXPECT_EQ(m_sends, 1);
    EXPECT_EQ(m_field->text(), QStringLiteral("hi"));
}

TEST_F(CampoComposer, WhileSendingTheDisabledFieldTakesNothing)
{
    scrivi(QStringLiteral("hi"));
    m_field->setEnabled(false);
    QTest::keyClick(m_field->editor(), Qt::Key_Return);
    QTest::keyClicks(m_field->editor(), QStringLiteral("x"));
    EXPECT_EQ(m_sends, 0);
    EXPECT_EQ(m_field->text(), QStringLiteral("hi"));
    EXPECT_FALSE(m_field->emojiButton()->isEnabled());
}

TEST_F(CampoComposer, WithoutASendActionEnterStartsANewLine)
{
    m_field->setSendAction({});
    scrivi(QStringLiteral("hi"));
    QTest::keyClick(m_field->editor(), Qt::Key_Return);
    scrivi(QStringLiteral("yo"));
    EXPECT_EQ(m_field->text(), QStringLiteral("hi\nyo"));
}

TEST_F(CampoComposer, EmojiButtonAsksToToggleTheBar)
{
    int toggles = 0;
    QObject::connect(m_field.get(), &ConversationComposerField::emojiBarToggleRequested, [&] { ++toggles; });
    QTest::mouseClick(m_field->emojiButton(), Qt::LeftButton);
    EXPECT_EQ(toggles, 1);
}

TEST_F(CampoComposer, APickedEmojiGoesAtTheCaret)
{
    ConversationEmojiBar bar;
    QObject::connect(&bar, &ConversationEmojiBar::picked, m_field.get(), &ConversationComposerField::insertAtCaret);
    scrivi(QStringLiteral("ab"));
    QTest::keyClick(m_field->editor(), Qt::Key_Left);
    QTest::mouseClick(tastoEmoji(bar, kPollice), Qt::LeftButton);
    EXPECT_EQ(m_field->text(), QStringLiteral("a") + kPollice + QStringLiteral("b"));
    EXPECT_EQ(m_field->editor()->textCursor().position(), 3);
    // The bar stays usable for the next pick, which lands after the first.
    QTest::mouseClick(tastoEmoji(bar, QStringLiteral("\u2764\uFE0F")), Qt::LeftButton);
    EXPECT_EQ(m_field->text(), QStringLiteral("a") + kPollice + QStringLiteral("\u2764\uFE0Fb"));
}

TEST_F(CampoComposer, AnEmojiPickedBeforeTheFieldHadTheCaretIsAppended)
{
    ConversationEmojiBar bar;
    QObject::connect(&bar, &ConversationEmojiBar::picked, m_field.get(), &ConversationComposerField::insertAtCaret);
    m_field->setText(QStringLiteral("ab"));
    QTest::mouseClick(tastoEmoji(bar, kPollice), Qt::LeftButton);
    EXPECT_EQ(m_field->text(), QStringLiteral("ab") + kPollice);
}

TEST_F(CampoComposer, TheBarHoldsItsEmojiInOrderAsPressableButtons)
{
    ConversationEmojiBar bar;
    const QStringList& emoji = ConversationEmojiBar::emoji();
    ASSERT_EQ(emoji.size(), 56);
    EXPECT_EQ(emoji.first(), QStringLiteral("\U0001F600"));
    EXPECT_EQ(emoji.last(), QStringLiteral("\U0001F3A4"));
    const QStringList dueCodici{QStringLiteral("\u270C\uFE0F"), QStringLiteral("\u2764\uFE0F"),
                                QStringLiteral("\u26A0\uFE0F")};
    for (const QString& e : emoji) {
        EXPECT_EQ(e.toUcs4().size(), dueCodici.contains(e) ? 2 : 1) << e.toStdString();
        EXPECT_NE(tastoEmoji(bar, e), nullptr) << e.toStdString();
    }
    EXPECT_EQ(emoji.indexOf(QStringLiteral("\u270C\uFE0F")), 29);
    EXPECT_EQ(emoji.indexOf(QStringLiteral("\u2764\uFE0F")), 32);
    EXPECT_EQ(emoji.indexOf(QStringLiteral("\u26A0\uFE0F")), 52);
}

TEST_F(CampoComposer, EveryControlHasAnAccessibleName)
{
    ConversationEmojiBar bar;
    QList<QWidget*> controlli;
    for (QWidget* w : m_field->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(m_field.get()))
            controlli << w;
    for (QAbstractButton* b : bar.findChildren<QAbstractButton*>())
        controlli << b;
    EXPECT_GE(controlli.size(), 2 + 56);
    for (QWidget* w : controlli)
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    EXPECT_EQ(m_field->emojiButton()->accessibleName(), QStringLiteral("Insert emoji"));
    EXPECT_EQ(m_field->editor()->accessibleName(), QStringLiteral("Message"));
}

} // namespace

} // namespace conversation_composer_field_test
