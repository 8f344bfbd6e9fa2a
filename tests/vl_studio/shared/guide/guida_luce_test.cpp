#include "guida_fixture.h"

#include "vl_studio/shared/guide/guida_di_sezione.h"
#include "vl_studio/shared/guide/luce_e_fumetto.h"
#include "vl_studio/shared/guide/posizione_carta_guida.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace guida_luce_test {

// A page of absolutely placed parts, so the expected rectangles are plain numbers.
struct PaginaFissa {
    QWidget* page = new QWidget;
    QPushButton* bottone = nullptr;

    PaginaFissa()
    {
        page->setAutoFillBackground(true);
        page->setPalette(QPalette(Qt::white));
        bottone = new QPushButton(QStringLiteral("Tocca"), page);
        bottone->setObjectName(QStringLiteral("bersaglio"));
        bottone->setGeometry(400, 100, 200, 40);
        auto* sottile = new QWidget(page);
        sottile->setObjectName(QStringLiteral("sottile"));
        sottile->setGeometry(50, 300, 3, 60);
    }
};

vl::PassoGuida passo(std::optional<QString> bersaglio)
{
    return {QStringLiteral("tutorial.global.next"), QStringLiteral("tutorial.global.next"), std::move(bersaglio)};
}

class GuidaLuce : public GuidaTest {
protected:
    vl::LuceEFumetto* apri(QWidget* page, std::optional<QString> bersaglio, QSize size = {1000, 800})
    {
        m_guida = new vl::GuidaDiSezione(QStringLiteral("prova"), {passo(std::move(bersaglio))}, page);
        window(size.width(), size.height(), m_guida);
        m_guida->riapri();
        settle();
        return m_guida->strato();
    }

    vl::GuidaDiSezione* m_guida = nullptr;
};

TEST_F(GuidaLuce, SpotlightSurroundsTheTargetAndTheCardGoesBelow)
{
    PaginaFissa pagina;
    vl::LuceEFumetto* strato = apri(pagina.page, QStringLiteral("bersaglio"));
    ASSERT_NE(strato, nullptr);
    EXPECT_EQ(strato->bersaglio(), pagina.bottone);
    ASSERT_TRUE(strato->luce().has_value());
    EXPECT_EQ(*strato->luce(), QRect(394, 94, 212, 52));
    // Grown spotlight from y = 94 to 146: the card 12 below it, 320 wide, centred on it.
    const QRect carta = strato->carta()->geometry();
    EXPECT_EQ(carta.topLeft(), QPoint(340, 158));
    EXPECT_EQ(carta.width(), 320);

    // The veil darkens outside the spotlight and leaves the target lit.
    const QImage image = m_windows.back()->grab().toImage();
    const QColor veiled = image.pixelColor(20, 20);
    EXPECT_NEAR(veiled.red(), 255 * (1 - vl::LuceEFumetto::kOpacitaVelo), 3);
    EXPECT_GT(image.pixelColor(500, 98).red(), veiled.red() + 30);
}

TEST_F(GuidaLuce, PressesOnTheVeilNeverReachThePage)
{
    PaginaFissa pagina;
    QSignalSpy clicked(pagina.bottone, &QPushButton::clicked);
    vl::LuceEFumetto* strato = apri(pagina.page, QStringLiteral("bersaglio"));
    ASSERT_NE(strato, nullptr);
    for (const QPoint& point : {QPoint(500, 120), QPoint(20, 20)}) {
        // What a real press at that point lands on: the veil, not the spotlit button.
        QWidget* hit = m_windows.back()->childAt(point);
        ASSERT_EQ(hit, strato);
        QTest::mouseClick(hit, Qt::LeftButton, {}, strato->mapFrom(m_windows.back().get(), point));
    }
    settle();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(m_guida->isAperta());
}

TEST_F(GuidaLuce, WithoutATargetTheWholePageIsVeiled)
{
    struct Caso {
        const char* nome;
        std::optional<QString> bersaglio;
    };
    const Caso casi[] = {
        {"no target", std::nullopt},
        {"no widget with that key", QStringLiteral("non_esiste")},
        {"3 pixels wide", QStringLiteral("sottile")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        PaginaFissa pagina;
        vl::LuceEFumetto* strato = apri(pagina.page, caso.bersaglio);
        ASSERT_NE(strato, nullptr);
        EXPECT_FALSE(strato->luce().has_value());
        // The card sits centred 24 above the bottom.
        const QRect carta = strato->carta()->geometry();
        EXPECT_EQ(carta.x(), 340);
        EXPECT_EQ(carta.bottom() + 1, 800 - 24);
        const QImage image = m_windows.back()->grab().toImage();
        EXPECT_NEAR(image.pixelColor(500, 120).red(), 255 * (1 - vl::LuceEFumetto::kOpacitaVelo), 3);
        m_windows.clear();
        settle();
    }
}

TEST_F(GuidaLuce, ScrollsTheTargetTo30PercentAndFollowsIt)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->resize(1000, 3000);
    auto* target = new QWidget(content);
    target->setObjectName(QStringLiteral("in_fondo"));
    target->setGeometry(100, 2000, 300, 100);
    area->setWidget(content);
    vl::LuceEFumetto* strato = apri(area, QStringLiteral("in_fondo"));
    ASSERT_NE(strato, nullptr);
    // 30 % of the room the viewport leaves around the target lies above it.
    const int viewport = area->viewport()->height();
    EXPECT_EQ(area->verticalScrollBar()->value(), 2000 - static_cast<int>((viewport - 100) * 0.3));
    ASSERT_TRUE(strato->luceMisurata().has_value());
    EXPECT_EQ(strato->luceMisurata()->top(), static_cast<int>((viewport - 100) * 0.3));

    // Scrolled away by hand, the spotlight goes; moved back, it follows.
    area->verticalScrollBar()->setValue(0);
    settle();
    EXPECT_FALSE(strato->luce().has_value());
    area->verticalScrollBar()->setValue(1950);
    settle();
    ASSERT_TRUE(strato->luceMisurata().has_value());
    EXPECT_EQ(*strato->luceMisurata(), QRect(100, 50, 300, 100));
}

TEST_F(GuidaLuce, TheSpotlightFollowsTheTargetAndTheLayerSize)
{
    PaginaFissa pagina;
    vl::LuceEFumetto* strato = apri(pagina.page, QStringLiteral("bersaglio"));
    ASSERT_NE(strato, nullptr);
    pagina.bottone->setGeometry(100, 600, 100, 40);
    settle();
    EXPECT_EQ(strato->luceMisurata(), QRect(100, 600, 100, 40));
    m_windows.back()->resize(500, 700);
    m_guida->resize(500, 700);
    settle();
    EXPECT_EQ(strato->size(), QSize(500, 700));
    // Compact: the card spans the width less 12 each side.
    EXPECT_EQ(strato->carta()->geometry().left(), 12);
    EXPECT_EQ(strato->carta()->geometry().width(), 476);
}

} // namespace guida_luce_test
