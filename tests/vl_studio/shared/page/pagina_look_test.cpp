#include "pagina_fixture.h"

#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/page/vel_pillole_sezione.h"
#include "vl_studio/shared/page/vel_section_header.h"
#include "vl_studio/shared/page/vel_side_nav.h"
#include "vl_studio/shared/page/vel_side_nav_layout.h"
#include "vl_studio/shared/page/vel_titolo_pagina.h"
#include "vl_studio/shared/choice/vel_scelta_segmenti.h"
#include "vl_studio/shared/phone/vel_testata_telefono.h"
#include "vl_studio/shared/text/vel_testo.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"
#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"

#include <QDir>
#include <QVBoxLayout>

namespace pagina_look_test {

namespace {

using vl::VelSideNavItem;

std::vector<VelSideNavItem> sezioni()
{
    return {
        {QStringLiteral("panoramica"), QStringLiteral("dashboard"), QStringLiteral("Panoramica"), {}, {}, {}},
        {QStringLiteral("ordini"), QStringLiteral("inventory"), QStringLiteral("Ordini ai fornitori"), {}, 12,
         QStringLiteral("3 in consegna")},
        {QStringLiteral("conti"), QStringLiteral("bank"), QStringLiteral("Conti"),
         {{QStringLiteral("banca"), QStringLiteral("bank"), QStringLiteral("Banca"), {}, 150, {}},
          {QStringLiteral("cassa"), QStringLiteral("hourglass"), QStringLiteral("Cassa"), {}, {}, {}}},
         {}, {}},
    };
}

QWidget* pagina(bool phone)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(phone ? 16 : 24, 16, phone ? 16 : 24, 16);
    column->setSpacing(14);
    vl::VelPageHeaderDati dati;
    dati.title = QStringLiteral("Finanze");
    dati.subtitle = QStringLiteral("Ordini ai fornitori");
    dati.primaryLabel = QStringLiteral("Nuovo ordine");
    dati.primaryAction = [] {};
    dati.iconActions = {{QStringLiteral("refresh"), QStringLiteral("Sincronizza"), [] {}, QStringLiteral("sync")}};
    dati.menuActions = {{QStringLiteral("add"), QStringLiteral("Esporta"), [] {}, QStringLiteral("esporta")}};
    dati.helpText = QStringLiteral("Aiuto");
    column->addWidget(new vl::VelPageHeader(dati));
    column->addWidget(new vl::VelSectionHeader(QStringLiteral("inventory"), vl::kVelBlu, QStringLiteral("Ordini"),
                                               QStringLiteral("Gli ordini ai fornitori, dal carrello alla consegna.")));
    column->addWidget(new vl::SettingsInfoBanner(QStringLiteral("I dati restano sul dispositivo."),
                                                 QStringLiteral("shield"), 0xFF0EA5E9));
    column->addWidget(new vl::VelSceltaSegmenti<int>({{1, QStringLiteral("Mese")}, {2, QStringLiteral("Anno")},
                                                      {3, QStringLiteral("Sempre")}},
                                                     2, [](const int&) {}),
                      0, Qt::AlignLeft);
    vl::VelStatoVuotoDati vuoto;
    vuoto.icona = QStringLiteral("inventory");
    vuoto.titolo = QStringLiteral("Nessun ordine");
    vuoto.testo = QStringLiteral("Gli ordini ai fornitori compariranno qui.");
    vuoto.etichettaAzione = QStringLiteral("Nuovo ordine");
    vuoto.onAzione = [] {};
    vuoto.passi = {QStringLiteral("Apri il catalogo"), QStringLiteral("Scegli i materiali")};
    vuoto.compatto = true;
    auto* empty = new vl::VelStatoVuoto(vuoto);
    empty->setMinimumHeight(420);
    column->addWidget(empty);
    column->addWidget(new vl::VelSagome(2, true));
    column->addStretch();
    return page;
}

class PaginaLookTest : public PaginaTest {
protected:
    QImage grab(QWidget* root, bool dark)
    {
        vl::VelTheme::application()->setData(dark ? vl::AppTheme::darkTheme() : vl::AppTheme::lightTheme());
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (w->autoFillBackground()) {
                QPalette palette = w->palette();
                palette.setColor(QPalette::Window, QColor::fromRgba(vl::velBackground(w)));
                w->setPalette(palette);
            }
        }
        settle();
        return root->grab().toImage();
    }
    static void save(const QImage& image, const QString& name)
    {
        if (!qEnvironmentVariableIsSet("VEL_GRAB_DIR"))
            return;
        image.save(QDir(qEnvironmentVariable("VEL_GRAB_DIR")).filePath(name));
    }
};

TEST_F(PaginaLookTest, SectionPageInLightAndDark)
{
    vl::RareveDcopedPrefs::setBool(vl::kPrefSectionNavCollapsed, false);
    auto* layout = new vl::VelSideNavLayout(container(), sezioni(), QStringLiteral("ordini"), [](const QString&) {},
                                            pagina(false), QStringLiteral("Finanze"));
    QWidget* root = window(1280, 1000, layout);
    settle();
    const QImage light = grab(root, false);
    auto* nav = layout->nav();
    const QImage navLight = nav->grab().toImage();
    const QImage dark = grab(root, true);
    EXPECT_NE(nav->grab().toImage(), navLight);
    EXPECT_NE(light, dark);
    // The panel is drawn in the card colour of each theme.
    EXPECT_EQ(navLight.pixel(4, navLight.height() - 4), vl::velCard(vl::AppTheme::lightTheme()));
    save(light, QStringLiteral("pagina_light.png"));
    save(dark, QStringLiteral("pagina_dark.png"));

    layout->apri(false);
    settle();
    save(grab(root, false), QStringLiteral("pagina_rail_light.png"));
}

TEST_F(PaginaLookTest, PhoneSectionInLightAndDark)
{
    auto* layout = new vl::VelSideNavLayout(container(), sezioni(), QStringLiteral("ordini"), [](const QString&) {},
                                            pagina(true), QStringLiteral("Finanze"));
    auto* frame = new vl::VelTestataTelefono(layout);
    QWidget* root = window(390, 1000, frame);
    settle();
    const QImage light = grab(root, false);
    const QImage dark = grab(root, true);
    EXPECT_NE(light, dark);
    EXPECT_TRUE(layout->pillsInHeader()->isOn());
    save(light, QStringLiteral("pagina_telefono_light.png"));
    save(dark, QStringLiteral("pagina_telefono_dark.png"));
}

TEST_F(PaginaLookTest, LargerTextScalesNeverClipLabels)
{
    for (double scale : {1.0, 1.15, 2.0}) {
        SCOPED_TRACE(scale);
        vl::VelTheme::application()->setTextScale(scale);
        const vl::VelSideNavItem item{QStringLiteral("ordini"), QStringLiteral("inventory"),
                                      QStringLiteral("Ordini ai fornitori"), {}, 12, {}};
        vl::VelPillola pill(item, true);
        const QFont pillFont = vl::VelTheme::application()->font(14, 600);
        EXPECT_GE(pill.sizeHint().width(), 32 + vl::VelTheme::textWidth(pillFont, item.label));

        vl::VelSceltaSegmenti<int> choice({{1, QStringLiteral("Settimana")}, {2, QStringLiteral("Mese")}}, 1,
                                          [](const int&) {});
        choice.resize(choice.sizeHint());
        choice.show();
        QCoreApplication::processEvents();
        for (vl::VelSegmentoTasto* s : choice.segmenti())
            EXPECT_EQ(s->etichettaMostrata(), s->text());

        vl::VelTitoloPagina title(QStringLiteral("Impostazioni"), QStringLiteral("  \u00B7  Lingua"), false);
        title.resize(title.sizeHint());
        EXPECT_GE(title.sizeHint().width(), vl::VelTheme::textWidth(vl::VelTheme::application()->font(28, 600),
                                                                     QStringLiteral("Impostazioni")));

        vl::VelTesto text(QStringLiteral("Ordini ai fornitori"), {15, 600}, vl::velTextPrimary);
        text.setMaxLines(2);
        text.resize(text.sizeHint());
        EXPECT_FALSE(text.isElided());
    }
}

} // namespace

} // namespace pagina_look_test
