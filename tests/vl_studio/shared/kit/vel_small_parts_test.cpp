#include "kit_fixture.h"

#include "vl_studio/shared/kit/vel_card.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/kit/studio_affiliation.h"
#include "vl_studio/shared/kit/vel_dispose_with_child.h"
#include "vl_studio/shared/kit/vel_riga_manca.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace vel_small_parts_test {

namespace {

TEST_F(KitTest, MissingRowOffersItsActionByKey)
{
    vl::VelRigaManca row(QStringLiteral("Manca l'IBAN"), QStringLiteral("Aggiungi"));
    row.resize(420, row.sizeHint().height());
    row.show();
    auto* action = row.findChild<QAbstractButton*>(QStringLiteral("vel_riga_manca_tasto"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Aggiungi"));
    EXPECT_EQ(row.textLabel()->text(), QStringLiteral("Manca l'IBAN"));
    QSignalSpy triggered(&row, &vl::VelRigaManca::actionTriggered);
    QTest::mouseClick(action, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
    // The amber tint shows behind the text.
    const QImage image = row.grab().toImage();
    const QColor behind = image.pixelColor(image.width() / 2, 2);
    EXPECT_GT(behind.red(), behind.blue());
}

TEST_F(KitTest, AffiliationChipTakesTheWidthItNeedsAndElidesWhenShort)
{
    vl::StudioAffiliationChip chip(QStringLiteral("Studio Nord Est Milano"));
    chip.resize(chip.sizeHint());
    EXPECT_EQ(chip.shownText(), QStringLiteral("Studio Nord Est Milano"));
    chip.resize(chip.sizeHint().width() / 2, chip.sizeHint().height());
    EXPECT_NE(chip.shownText(), QStringLiteral("Studio Nord Est Milano"));
    EXPECT_TRUE(chip.shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(chip.sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
}

TEST_F(KitTest, AffiliationDotIsBlueInsideARingOfTheBackground)
{
    for (const vl::VelThemeData& theme : {vl::AppTheme::lightTheme(), vl::AppTheme::darkTheme()}) {
        vl::VelTheme::application()->setData(theme);
        vl::StudioAffiliationDot dot(20);
        const QImage image = dot.grab().toImage();
        EXPECT_EQ(image.pixel(10, 10), vl::kVelBlu);
        // Just inside the edge, on the horizontal diameter: the ring (antialiased).
        const QRgb ring = image.pixel(0, 10);
        const QRgb background = vl::velBackground(theme);
        EXPECT_LE(qAbs(qRed(ring) - qRed(background)), 12);
        EXPECT_LE(qAbs(qBlue(ring) - qBlue(background)), 12);
    }
}

TEST_F(KitTest, CardFillsWithTheCardColourAroundPaddedContent)
{
    for (const vl::VelThemeData& theme : {vl::AppTheme::lightTheme(), vl::AppTheme::darkTheme()}) {
        vl::VelTheme::application()->setData(theme);
        auto* content = new QLabel(QStringLiteral("riga"));
        vl::VelCard card(content);
        card.resize(300, 80);
        card.show();
        EXPECT_EQ(content->geometry().topLeft(), QPoint(16, 16));
        EXPECT_EQ(content->width(), 300 - 32);
        const QImage image = card.grab().toImage();
        EXPECT_EQ(image.pixel(8, 40), vl::velCard(theme));
    }
}

TEST_F(KitTest, ContentIsLimitedTo840FromTheTopLeft)
{
    struct Case {
        int available;
        int expected;
    };
    for (const Case c : {Case{1200, 840}, Case{600, 600}}) {
        auto* list = new QLabel(QStringLiteral("elenco"));
        vl::VelContent content(list);
        content.resize(c.available, 400);
        content.show();
        EXPECT_EQ(list->geometry(), QRect(0, 0, c.expected, 400)) << c.available;
    }
}

TEST_F(KitTest, DisposeHolderDeletesItsObjectsInListOrder)
{
    struct Case {
        const char* name;
        int count;
    };
    for (const Case& c : {Case{"empty list", 0}, Case{"three objects", 3}}) {
        SCOPED_TRACE(c.name);
        std::vector<int> order;
        std::vector<std::unique_ptr<QObject>> objects;
        for (int i = 0; i < c.count; ++i) {
            auto object = std::make_unique<QObject>();
            QObject::connect(object.get(), &QObject::destroyed, [&order, i] { order.push_back(i); });
            objects.push_back(std::move(object));
        }
        auto* child = new QLabel(QStringLiteral("contenuto"));
        auto* holder = new vl::VelDisposeWithChild(std::move(objects), child);
        EXPECT_EQ(holder->child(), child);
        EXPECT_EQ(child->parentWidget(), holder);
        EXPECT_TRUE(order.empty());
        delete holder;
        std::vector<int> expected;
        for (int i = 0; i < c.count; ++i)
            expected.push_back(i);
        EXPECT_EQ(order, expected);
    }
}

} // namespace

} // namespace vel_small_parts_test
