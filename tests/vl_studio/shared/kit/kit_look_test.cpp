#include "kit_fixture.h"

#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vl_studio/shared/kit/vel_card.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/kit/studio_affiliation.h"
#include "vl_studio/shared/kit/vel_action_button.h"
#include "vl_studio/shared/kit/vel_info_button.h"
#include "vl_studio/shared/kit/vel_riga_manca.h"
#include "vl_studio/shared/kit/vel_tasto_nero.h"

#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace kit_look_test {

namespace {

// A page of every primitive, in the classic look and in the new one, on the page background.
QWidget* buildSheet()
{
    auto* sheet = new QWidget;
    sheet->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    for (bool nuovo : {false, true}) {
        auto* block = new QWidget;
        auto* rows = new QVBoxLayout(block);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(12);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        buttons->addWidget(new vl::VelTastoNero(QStringLiteral("Nuovo appuntamento"), vl::VelIcone::eventAvailable));
        buttons->addWidget(new vl::VelTastoNero(QStringLiteral("Impostazioni"), vl::VelIcone::settings, true));
        buttons->addWidget(new vl::VelActionButton(QStringLiteral("Aggiorna"), vl::VelIcone::hub));
        auto* busy = new vl::VelActionButton(QStringLiteral("Sincronizza"));
        busy->setBusy(true);
        buttons->addWidget(busy);
        auto* square = new vl::VelActionButton(QStringLiteral("Chat"), vl::VelIcone::chat);
        square->setIconOnly(true);
        buttons->addWidget(square);
        buttons->addWidget(new vl::VelInfoButton(QStringLiteral("Info"), QStringLiteral("Spiegazione")));
        buttons->addStretch();
        rows->addLayout(buttons);
        rows->addWidget(new vl::VelRigaManca(QStringLiteral("Manca l'IBAN dello studio"), QStringLiteral("Aggiungi")));
        auto* card = new vl::VelCard(new vl::StudioAffiliationChip(QStringLiteral("Studio Nord Est")));
        rows->addWidget(card);
        column->addWidget(nuovo ? static_cast<QWidget*>(new vl::VelAspettoNuovo(block)) : block);
    }
    return sheet;
}

QImage grabSheet(QWidget* sheet)
{
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(vl::velBackground(sheet)));
    sheet->setPalette(palette);
    sheet->resize(720, sheet->sizeHint().height());
    return sheet->grab().toImage();
}

TEST_F(KitTest, EveryPrimitiveLooksDifferentInLightAndDark)
{
    std::unique_ptr<QWidget> sheet(buildSheet());
    sheet->show();
    vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
    const QImage light = grabSheet(sheet.get());
    // Each primitive, light then dark, at its own rectangle.
    std::vector<std::pair<QWidget*, QImage>> parts;
    const QList<QWidget*> widgets = sheet->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<vl::VelCard*>(w) || qobject_cast<vl::VelRigaManca*>(w) ||
            qobject_cast<vl::StudioAffiliationDot*>(w))
            parts.emplace_back(w, w->grab().toImage());
    }
    ASSERT_GE(parts.size(), 12u);

    vl::VelTheme::application()->setData(vl::AppTheme::darkTheme());
    const QImage dark = grabSheet(sheet.get());
    for (auto& [widget, before] : parts) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_NE(widget->grab().toImage(), before);
    }
    EXPECT_NE(light, dark);

    // The filled button's own fill flips: near black in light, near white in dark.
    auto* filled = sheet->findChild<vl::VelTastoNero*>();
    ASSERT_NE(filled, nullptr);
    const QImage filledDark = filled->grab().toImage();
    EXPECT_GT(qGray(filledDark.pixel(filledDark.width() / 2, 2)), 160);

    if (qEnvironmentVariableIsSet("VEL_GRAB_DIR")) {
        const QDir dir(qEnvironmentVariable("VEL_GRAB_DIR"));
        light.save(dir.filePath(QStringLiteral("kit_light.png")));
        dark.save(dir.filePath(QStringLiteral("kit_dark.png")));
    }
}

} // namespace

} // namespace kit_look_test
