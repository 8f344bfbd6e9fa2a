#include "platform/ui/motion.h"
#include "tests/support/test_support.h"
#include "vl_studio/shared/phone/vel_testata_telefono.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace testata_telefono_test {

namespace {

using vl::VelTestataTelefono;

struct Page {
    std::unique_ptr<VelTestataTelefono> frame;
    QScrollArea* vertical;
    QScrollArea* horizontal;
    QScrollArea* ownRefresh;
};

Page makePage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto make = [&](QSize content) {
        auto* area = new QScrollArea;
        auto* inner = new QWidget;
        inner->setFixedSize(content);
        area->setWidget(inner);
        area->setFixedHeight(200);
        column->addWidget(area);
        return area;
    };
    Page p{nullptr, make({300, 2000}), make({3000, 100}), make({300, 2000})};
    p.ownRefresh->setProperty(vl::kTiraPerAggiornare, true);
    p.frame = std::make_unique<VelTestataTelefono>(page);
    p.frame->resize(390, 800);
    p.frame->show();
    QCoreApplication::processEvents();
    return p;
}

void wheelUp(QWidget* target, int notches)
{
    for (int i = 0; i < notches; ++i) {
        QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    }
}

TEST(TestataTelefono, ScrolledFlagFollowsVerticalScrollOnly)
{
    Page p = makePage();
    struct Step {
        const char* name;
        QScrollArea* area;
        int value;
        bool scrolled;
    };
    const Step steps[] = {
        {"8 px: off", p.vertical, 8, false},
        {"9 px: on", p.vertical, 9, true},
        {"a horizontal row leaves it on", p.horizontal, 400, true},
        {"back within 8 px: off", p.vertical, 8, false},
        {"a horizontal row leaves it off", p.horizontal, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.area == p.horizontal)
            s.area->horizontalScrollBar()->setValue(s.value);
        else
            s.area->verticalScrollBar()->setValue(s.value);
        EXPECT_EQ(p.frame->isScrolled(), s.scrolled);
    }
}

TEST(TestataTelefono, LastRegistrationWinsAndAnOlderOneLeavingKeepsIt)
{
    Page p = makePage();
    int first = 0;
    int second = 0;
    auto owner = std::make_unique<QWidget>();
    auto* a = new vl::VelRegistraTestata(owner.get(), p.frame.get(), [&] { ++first; });
    auto* b = new vl::VelRegistraTestata(owner.get(), p.frame.get(), [&] { ++second; });
    EXPECT_EQ(p.frame->registrant(), b);
    delete a;
    EXPECT_EQ(p.frame->registrant(), b) << "an older header going away does not clear the newer one";
    p.frame->tira();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    delete b;
    EXPECT_FALSE(p.frame->hasRefresh());
}

TEST(TestataTelefono, NewRegistrationResetsTheScrolledFlagAfterItsFrame)
{
    Page p = makePage();
    p.vertical->verticalScrollBar()->setValue(100);
    ASSERT_TRUE(p.frame->isScrolled());
    auto owner = std::make_unique<QWidget>(p.frame.get());
    owner->show();
    new vl::VelRegistraTestata(owner.get(), p.frame.get(), [] {});
    EXPECT_TRUE(p.frame->isScrolled()) << "not during construction";
    EXPECT_TRUE(veltest::waitUntil([&] { return !p.frame->isScrolled(); }));
}

TEST(TestataTelefono, PullingRunsTheRegisteredRefreshUnlessSomethingElseOwnsThePull)
{
    Page p = makePage();
    int refreshed = 0;
    auto owner = std::make_unique<QWidget>();
    vl::VelRegistraTestata registration(owner.get(), p.frame.get(), [&] { ++refreshed; });

    wheelUp(p.ownRefresh->viewport(), 6);
    EXPECT_EQ(refreshed, 0) << "a list with its own pull-to-refresh keeps its pulls";
    EXPECT_FALSE(p.frame->puoTirare(p.ownRefresh->viewport(), Qt::Vertical));
    EXPECT_FALSE(p.frame->puoTirare(p.vertical->viewport(), Qt::Horizontal));

    wheelUp(p.vertical->viewport(), 3);
    EXPECT_EQ(refreshed, 1);
    auto* indicator = p.frame->findChild<QWidget*>(QStringLiteral("vel_testata_telefono_indicatore"));
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isVisible());
    // The indicator goes away on its own, whatever the refresh does.
    EXPECT_TRUE(veltest::waitUntil([&] { return !indicator->isVisible(); }));
}

TEST(TestataTelefono, WithoutARefreshPullingDoesNothing)
{
    Page p = makePage();
    wheelUp(p.vertical->viewport(), 6);
    auto* indicator = p.frame->findChild<QWidget*>(QStringLiteral("vel_testata_telefono_indicatore"));
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_FALSE(p.frame->puoTirare(p.vertical->viewport(), Qt::Vertical));
}

} // namespace

} // namespace testata_telefono_test
