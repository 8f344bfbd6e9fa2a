// Drives Qt's own file dialog: the plugin opens it without blocking, the test picks files and
// accepts or cancels, and the call is answered then.
#include "plugins/file_selector/file_selector_plugin.h"

#include "tests/plugins/plugin_test_harness.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>

namespace velplugins::test {
namespace file_selector_plugin_test {
namespace {

const QString kChannel = QStringLiteral("vl_studio/file_selector");

class FileSelectorPluginTest : public PluginTest {
protected:
    FileSelectorPluginTest()
    {
        registerFileSelectorPlugin(&m_registrar, FileSelectorOptions{false});
        for (const char* name : {"a.png", "b.jpg", "notes.txt"}) {
            QFile file(m_dir.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Starts a call; its outcome lands in `outcome` once the dialog closes.
    void start(const QString& method, const quadro::EncodableValue& arguments)
    {
        m_channel.invokeMethod(
            method, arguments, [this](const quadro::EncodableValue& value) { m_outcome.value = value; },
            [this](const quadro::PlatformException& error) { m_outcome.error = error; },
            [this] { m_outcome.missing = true; });
    }

    bool answered() const { return m_outcome.value || m_outcome.error || m_outcome.missing; }

    // The dialog the plugin opened, once it shows.
    QFileDialog* waitForDialog()
    {
        QFileDialog* found = nullptr;
        veltest::waitUntil([&found] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String("vl_file_selector_dialog"))
                    found = dialog;
            }
            return found != nullptr;
        });
        return found;
    }

    // A plugin dialog that is visible right now.
    static bool dialogShowing()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->objectName() == QLatin1String("vl_file_selector_dialog"))
                return true;
        }
        return false;
    }

    // Types into the dialog's file name field, as a person does (selectFile leaves a focused
    // field alone).
    static void typeFileName(QFileDialog* dialog, const QString& text)
    {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->clear();
        QTest::keyClicks(field, text);
    }

    CallOutcome waitForAnswer()
    {
        EXPECT_TRUE(veltest::waitUntil([this] { return answered(); }));
        return m_outcome;
    }

    QString path(const char* name) const { return QDir::cleanPath(m_dir.filePath(QString::fromLatin1(name))); }

    QTemporaryDir m_dir;
    quadro::MethodChannel m_channel{applicationEnd(), kChannel};
    CallOutcome m_outcome;
};

TEST_F(FileSelectorPluginTest, OpenFileAnswersTheAcceptedFile)
{
    start(QStringLiteral("openFile"),
          args({{"initialDirectory", m_dir.path()},
                {"confirmButtonText", "Import"},
                {"acceptedTypeGroups", quadro::EncodableList{args({{"label", "Images"},
                                                                   {"extensions", quadro::EncodableList{"png", ".jpg"}}})}}}));
    QFileDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(answered()) << "the call waits for the person";
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Images (*.png *.jpg)")});
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Import"));
    EXPECT_EQ(QDir::cleanPath(dialog->directory().absolutePath()), QDir::cleanPath(m_dir.path()));
    typeFileName(dialog, QStringLiteral("a.png"));
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which checks the choice
    EXPECT_EQ(stringOf(waitForAnswer()), path("a.png"));
}

TEST_F(FileSelectorPluginTest, OpenFilesAnswersEveryAcceptedFile)
{
    start(QStringLiteral("openFiles"), args({{"initialDirectory", m_dir.path()}}));
    QFileDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    typeFileName(dialog, QStringLiteral("\"a.png\" \"notes.txt\""));
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which checks the choice
    const CallOutcome outcome = waitForAnswer();
    ASSERT_TRUE(outcome.value) << outcome.describe();
    EXPECT_EQ(*outcome.value, quadro::EncodableValue(quadro::EncodableList{path("a.png"), path("notes.txt")}));
}

TEST_F(FileSelectorPluginTest, SavePathAnswersTheChosenName)
{
    start(QStringLiteral("getSavePath"), args({{"initialDirectory", m_dir.path()}, {"suggestedName", "export.zip"}}));
    QFileDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which checks the choice
    EXPECT_EQ(stringOf(waitForAnswer()), path("export.zip"));
}

TEST_F(FileSelectorPluginTest, DirectoryPathAnswersTheFolder)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("exports"));
    start(QStringLiteral("getDirectoryPath"), args({{"initialDirectory", m_dir.path()}}));
    QFileDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    typeFileName(dialog, QStringLiteral("exports"));
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which checks the choice
    EXPECT_EQ(stringOf(waitForAnswer()), path("exports"));
}

TEST_F(FileSelectorPluginTest, CancelAnswersNull)
{
    for (const char* method : {"openFile", "openFiles", "getSavePath", "getDirectoryPath"}) {
        SCOPED_TRACE(method);
        m_outcome = {};
        start(QString::fromLatin1(method), args({{"initialDirectory", m_dir.path()}}));
        QFileDialog* dialog = waitForDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
        const CallOutcome outcome = waitForAnswer();
        ASSERT_TRUE(outcome.value) << outcome.describe();
        EXPECT_TRUE(outcome.value->isNull());
        // The dialog is gone once answered.
        EXPECT_TRUE(veltest::waitUntil([this] { return !dialogShowing(); }));
    }
}

TEST_F(FileSelectorPluginTest, DialogIsParentedToTheView)
{
    QWidget view;
    quadro::MessageBus bus;
    TestRegistrar registrar(bus.platformMessenger(), &view);
    registerFileSelectorPlugin(&registrar, FileSelectorOptions{false});
    bool answeredNull = false;
    quadro::MethodChannel(bus.applicationMessenger(), kChannel)
        .invokeMethod(QStringLiteral("openFile"), {}, [&answeredNull](const quadro::EncodableValue& value) {
            answeredNull = value.isNull();
        });
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(veltest::waitUntil([&] { return (dialog = view.findChild<QFileDialog*>()) != nullptr; }));
    EXPECT_EQ(dialog->parentWidget(), &view);
    dialog->reject();
    EXPECT_TRUE(veltest::waitUntil([&] { return answeredNull; }));
}

TEST_F(FileSelectorPluginTest, MalformedArgumentsAreRefusedWithoutADialog)
{
    const quadro::EncodableValue cases[] = {
        quadro::EncodableValue("not a map"),
        args({{"acceptedTypeGroups", "images"}}),
        args({{"acceptedTypeGroups", quadro::EncodableList{"images"}}}),
        args({{"acceptedTypeGroups", quadro::EncodableList{args({{"extensions", "png"}})}}}),
        args({{"acceptedTypeGroups", quadro::EncodableList{args({{"extensions", quadro::EncodableList{3}}})}}}),
        args({{"initialDirectory", 7}}),
    };
    for (const auto& arguments : cases) {
        const CallOutcome outcome = call(kChannel, QStringLiteral("openFile"), arguments);
        ASSERT_TRUE(outcome.error) << outcome.describe();
        EXPECT_EQ(outcome.error->code(), QStringLiteral("bad_args"));
    }
    EXPECT_FALSE(dialogShowing());
}

TEST_F(FileSelectorPluginTest, UnknownMethodIsMissing)
{
    EXPECT_TRUE(call(kChannel, QStringLiteral("pickImage")).missing);
}

} // namespace
} // namespace file_selector_plugin_test
} // namespace velplugins::test
