// vel_gallery --out <folder>: draws every component of the studio's kit offscreen, in the light
// and the dark theme, and writes one PNG per group and theme ("<group>_light.png", ...).

#include "tools/gallery/gallery_pages.h"

#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <cstdio>

namespace {

constexpr int kLarghezza = 760;

QWidget* tavola(const velgallery::Pagina& pagina)
{
    auto* sheet = new QWidget;
    sheet->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    const auto blocco = [&](const QString& titolo, QWidget* contenuto) {
        column->addWidget(new vl::VelTesto(titolo, {12, 600}, vl::velTextMuted));
        column->addWidget(contenuto);
    };
    if (pagina.dueAspetti) {
        blocco(QStringLiteral("CLASSICO"), pagina.crea());
        blocco(QStringLiteral("NUOVO"), new vl::VelAspettoNuovo(pagina.crea()));
    } else {
        blocco(pagina.nome.toUpper(), new vl::VelAspettoNuovo(pagina.crea()));
    }
    column->addStretch(1);
    return sheet;
}

bool salva(const velgallery::Pagina& pagina, const QString& tema, const QDir& out)
{
    std::unique_ptr<QWidget> sheet(tavola(pagina));
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(vl::velBackground(sheet.get())));
    sheet->setPalette(palette);
    sheet->resize(kLarghezza, 100);
    sheet->show();
    QApplication::processEvents();
    // Components restyle themselves once shown; settle the layout before measuring.
    for (int round = 0; round < 4; ++round) {
        const int height = sheet->hasHeightForWidth() ? sheet->heightForWidth(kLarghezza) : sheet->sizeHint().height();
        sheet->resize(kLarghezza, std::max(height, sheet->sizeHint().height()));
        QApplication::processEvents();
    }
    const QString path = out.filePath(pagina.nome + QLatin1Char('_') + tema + QStringLiteral(".png"));
    if (!sheet->grab().save(path)) {
        std::fprintf(stderr, "[gallery] not written: %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QCoro::Task<> disegna(QDir out, int* esito)
{
    co_await vl::S::load(QStringLiteral("it"));
    for (const velgallery::Pagina& pagina : velgallery::pagine()) {
        for (bool dark : {false, true}) {
            vl::VelTheme::application()->setData(dark ? vl::AppTheme::darkTheme() : vl::AppTheme::lightTheme());
            if (!salva(pagina, dark ? QStringLiteral("dark") : QStringLiteral("light"), out))
                *esito = 1;
        }
    }
    QCoreApplication::exit(*esito);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the studio's kit components to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."), QStringLiteral("folder"));
    parser.addOption(outOption);
    parser.process(app);
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "usage: vel_gallery --out <folder>\n");
        return 2;
    }
    QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "[gallery] cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    vl::setVelIconFolder(QStringLiteral(VEL_SOURCE_ASSETS "/icons"));
    vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
    int esito = 0;
    QTimer::singleShot(0, &app, [&out, &esito] { velplat::start(disegna(out, &esito)); });
    return app.exec();
}
