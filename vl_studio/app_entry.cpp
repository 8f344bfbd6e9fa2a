#include "vl_studio/app_entry.h"

#include "vl_studio/placeholder_page.h"

#include "vl_studio/core/utils/file_privati.h"

#include <QDir>
#include <QFontDatabase>
#include <QVBoxLayout>

namespace vl {

namespace {

// The interface font ships with the program; the system may not have it.
void loadInterFont(const QString& assetsPath)
{
    const QDir fonts(assetsPath + QStringLiteral("/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("Inter-*.otf")}, QDir::Files);
    for (const QString& file : files) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            qWarning().noquote() << "[font] not loaded:" << file;
    }
}

} // namespace

void runApp(quadro::Engine* engine, const std::vector<std::string>& arguments)
{
    Q_UNUSED(arguments);
    loadInterFont(engine->assetsPath());

    QWidget* root = engine->rootWidget();
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PlaceholderPage(root));
    // Decrypted or personal files opened with the system never outlive the program.
    engine->setShutdownHook([] { dimenticaPdfApertiAllUscita(); });
    engine->scheduleFrame();
}

} // namespace vl
