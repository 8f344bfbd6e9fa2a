#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/shared/channels/canali_blocco.h"
#include "vl_studio/shared/channels/canali_stato.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QLayout>

#include <gtest/gtest.h>

namespace canali_stato_test {

TEST(CanaliStato, DotAndTextColoursFollowTheTone)
{
    const vl::VelThemeData& theme = vl::VelTheme::application()->data();
    struct Caso {
        vl::canali::ToniStato tono;
        QRgb punto;
        QRgb testo;
    };
    const Caso casi[] = {
        {vl::canali::ToniStato::ok, vl::kVelVerde, vl::velTextSecondary(theme)},
        {vl::canali::ToniStato::spento, vl::velTextMuted(theme), vl::velTextSecondary(theme)},
        {vl::canali::ToniStato::errore, vl::kVelRosso, vl::velTextPrimary(theme)},
    };
    for (const Caso& caso : casi) {
        vl::canali::CanaliStato stato(QStringLiteral("Stato"), caso.tono);
        stato.resize(300, stato.heightForWidth(300));
        EXPECT_EQ(stato.coloreDelPunto(), caso.punto);
        EXPECT_EQ(stato.testo()->colore(), caso.testo);
        // What is painted: the dot's centre in its colour.
        const QImage image = stato.grab().toImage();
        const QPoint centre = stato.puntoRect().center();
        EXPECT_EQ(image.pixel(centre) & 0xFFFFFF, caso.punto & 0xFFFFFF);
    }
}

TEST(CanaliStato, ALongTextKeepsItsDotAtTheFirstLine)
{
    vl::canali::CanaliStato stato(QStringLiteral("Connessione interrotta: il token è scaduto e va rinnovato dal pannello "
                                                 "del canale prima di poter ricevere di nuovo i messaggi."),
                                  vl::canali::ToniStato::errore);
    stato.resize(200, stato.heightForWidth(200));
    stato.show();
    EXPECT_GT(stato.testo()->righe(stato.testo()->width()).size(), 2);
    EXPECT_EQ(stato.puntoRect().top(), 6);
    EXPECT_EQ(stato.testo()->geometry().left(), 7 + 8);
    EXPECT_GT(stato.height(), 3 * 13);
}

TEST(CanaliBlocco, CaptionOverTheRowsWithTheFirstBlockCloser)
{
    for (const bool first : {true, false}) {
        auto* row = new QWidget;
        vl::canali::CanaliBlocco blocco(QStringLiteral("Numeri"), first, {row});
        blocco.resize(400, blocco.sizeHint().height());
        blocco.show();
        EXPECT_EQ(blocco.caption()->text(), QStringLiteral("Numeri"));
        EXPECT_EQ(blocco.caption()->geometry().top(), first ? 8 : 24);
        EXPECT_EQ(row->parentWidget(), &blocco);
        EXPECT_EQ(row->width(), 400);
        EXPECT_EQ(row->geometry().top(), blocco.caption()->geometry().bottom() + 1 + 4);
    }
}

} // namespace canali_stato_test
