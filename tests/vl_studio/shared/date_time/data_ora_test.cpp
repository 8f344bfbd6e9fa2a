#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "tests/vl_studio/shared/panels/testo_intero.h"

#include "vl_studio/core/i18n/date_texts.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/date_time/testi_data_ora.h"
#include "vl_studio/shared/date_time/vel_data_ora.h"
#include "vl_studio/shared/date_time/vel_data_picker.h"
#include "vl_studio/shared/date_time/vel_ora_picker.h"
#include "vl_studio/shared/date_time/vel_pezzo.h"

#include <QCalendarWidget>

namespace data_ora_test {

namespace {

using veltest::DialoghiTest;

std::unique_ptr<QWidget> mostra(QWidget* picker)
{
    auto holder = std::make_unique<vl::VelAspettoNuovo>(new vl::VelFinestraDataOra(picker));
    holder->resize(holder->sizeHint().width(), holder->heightForWidth(holder->sizeHint().width()));
    holder->show();
    QApplication::processEvents();
    return holder;
}

TEST(VelDataOra, InitialDateMovesIntoTheRange)
{
    struct Case {
        QDate initial;
        QDate expected;
    };
    const QDate first(2025, 3, 10);
    const QDate last(2025, 6, 20);
    const Case cases[] = {
        {QDate(2025, 1, 1), first},
        {QDate(2025, 3, 10), first},
        {QDate(2025, 4, 2), QDate(2025, 4, 2)},
        {QDate(2025, 6, 20), last},
        {QDate(2026, 1, 1), last},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::velDataNelRange(c.initial, first, last), c.expected) << c.initial.toString().toStdString();
}

TEST(VelDataPicker, MonthGridShape)
{
    struct Case {
        QDate month;
        int skip;
        int days;
    };
    const Case cases[] = {
        {QDate(2024, 1, 1), 0, 31},  // starts on Monday
        {QDate(2024, 9, 1), 6, 30},  // starts on Sunday
        {QDate(2024, 2, 1), 3, 29},  // leap February, starts on Thursday
        {QDate(2023, 2, 1), 2, 28},
    };
    for (const Case& c : cases) {
        vl::VelDataPicker picker(c.month, QDate(2000, 1, 1), QDate(2100, 1, 1));
        EXPECT_EQ(picker.griglia()->skip(), c.skip) << c.month.toString().toStdString();
        EXPECT_EQ(picker.griglia()->cells().size(), c.days);
        EXPECT_NE(picker.cella(c.days), nullptr);
        EXPECT_EQ(picker.cella(c.days + 1), nullptr);
    }
}

TEST(VelDataPicker, MonthButtonsStopAtTheEndsOfTheRange)
{
    struct Case {
        QDate first;
        QDate last;
        bool previous;
        bool next;
    };
    const Case cases[] = {
        {QDate(2025, 3, 5), QDate(2025, 3, 25), false, false},
        {QDate(2025, 3, 5), QDate(2025, 4, 1), false, true},
        {QDate(2025, 2, 28), QDate(2025, 3, 31), true, false},
        {QDate(2025, 1, 1), QDate(2025, 12, 31), true, true},
    };
    for (const Case& c : cases) {
        vl::VelDataPicker picker(QDate(2025, 3, 15), c.first, c.last);
        EXPECT_EQ(picker.previous()->isEnabled(), c.previous) << c.first.toString().toStdString();
        EXPECT_EQ(picker.next()->isEnabled(), c.next) << c.last.toString().toStdString();
    }
    vl::VelDataPicker picker(QDate(2025, 12, 15), QDate(2025, 1, 1), QDate(2026, 2, 1));
    QTest::mouseClick(picker.next(), Qt::LeftButton);
    EXPECT_EQ(picker.mese(), QDate(2026, 1, 1)); // the month carries into the year
}

TEST(VelDataPicker, DayAppearanceTable)
{
    const QDate today = QDate::currentDate();
    // A range that ends yesterday (or starts tomorrow on the first), so today is outside.
    const bool first = today.day() == 1;
    const QDate from = first ? today.addDays(1) : QDate(today.year(), today.month(), 1);
    const QDate to = first ? today.addDays(20) : today.addDays(-1);
    auto* picker = new vl::VelDataPicker(from, from, to);
    auto holder = mostra(picker);
    const QRgb accent = vl::velAccent(picker);
    QColor muted = QColor::fromRgba(vl::velTextMuted(picker));
    muted.setAlphaF(muted.alphaF() * 0.45f);
    EXPECT_EQ(picker->cella(from.day())->aspetto(), (vl::VelAspettoPezzo{accent, vl::velOnAccent(picker), true}));
    EXPECT_EQ(picker->cella(today.day())->aspetto(), (vl::VelAspettoPezzo{0, muted.rgba(), true}));
    EXPECT_FALSE(picker->cella(today.day())->isEnabled());
    EXPECT_FALSE(picker->today()->isEnabled());
    const QDate other = from.addDays(1);
    if (other <= to && other.month() == from.month()) {
        EXPECT_EQ(picker->cella(other.day())->aspetto(), (vl::VelAspettoPezzo{0, vl::velTextPrimary(picker), false}));
    }
    // Tapping today does nothing.
    QTest::mouseClick(picker->cella(today.day()), Qt::LeftButton);
    EXPECT_EQ(picker->scelto(), from);
}

TEST(VelDataPicker, TodayInsideTheRangeIsMarkedAndReachable)
{
    const QDate today = QDate::currentDate();
    vl::VelDataPicker picker(today.addMonths(-2), today.addYears(-1), today.addYears(1));
    EXPECT_TRUE(picker.today()->isEnabled());
    QTest::mouseClick(picker.today(), Qt::LeftButton);
    EXPECT_EQ(picker.scelto(), today);
    EXPECT_EQ(picker.mese(), QDate(today.year(), today.month(), 1));
    const QDate other = today.day() > 1 ? today.addDays(-1) : today.addDays(1);
    picker.scegli(other);
    EXPECT_EQ(picker.cella(today.day())->aspetto(), (vl::VelAspettoPezzo{0, vl::velAccent(&picker), true}));
}

TEST(VelDataOra, WeekdayNamesHaveNoDots)
{
    for (const QString& language : vl::S::supportedLanguages()) {
        const QLocale locale(vl::localeDelleDate(language));
        QStringList expected;
        for (int i = 0; i < 7; ++i)
            expected.append(locale.toString(QDate(2024, 1, 1).addDays(i), QStringLiteral("ddd")).remove(QLatin1Char('.')));
        for (const QString& name : expected)
            EXPECT_FALSE(name.isEmpty() || name.contains(QLatin1Char('.'))) << language.toStdString();
    }
    const QStringList names = vl::velGiorniCorti();
    ASSERT_EQ(names.size(), 7);
    for (const QString& name : names) {
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(name.contains(QLatin1Char('.')));
    }
    vl::VelDataPicker picker(QDate(2025, 3, 3), QDate(2025, 1, 1), QDate(2025, 12, 31));
    EXPECT_EQ(picker.weekdayNames(), names);
    EXPECT_EQ(picker.testa()->value(), vl::velDataLunga(QDate(2025, 3, 3)));
}

TEST(VelOraPicker, MinuteChoicesKeepAnOffStepInitialMinute)
{
    struct Case {
        QTime initial;
        QList<int> minutes;
    };
    const Case cases[] = {
        {QTime(14, 7), {0, 5, 7, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}},
        {QTime(9, 30), {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}},
        {QTime(23, 59), {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 59}},
    };
    for (const Case& c : cases) {
        vl::VelOraPicker picker(c.initial);
        EXPECT_EQ(picker.minutiOfferti(), c.minutes);
        EXPECT_EQ(picker.minutiGrid()->cells().size(), c.minutes.size());
        auto* chosen = picker.findChild<vl::VelPezzo*>(QStringLiteral("vel_minuto_%1").arg(c.initial.minute()));
        ASSERT_NE(chosen, nullptr);
        EXPECT_TRUE(chosen->aspetto().bold);
        EXPECT_EQ(picker.findChild<vl::VelPezzo*>(QStringLiteral("vel_ora_%1").arg(c.initial.hour()))->aspetto().fill,
                  vl::velAccent(&picker));
        EXPECT_EQ(picker.testa()->value(), c.initial.toString(QStringLiteral("HH:mm")));
    }
    EXPECT_EQ(vl::VelOraPicker(QTime(14, 7)).oreGrid()->cells().size(), 24);
}

TEST_F(DialoghiTest, DayPickerAnswersTheChosenDayEvenFromAnotherMonth)
{
    auto esito = avvia(vl::showVelData(root(), QDate(2025, 1, 1), QDate(2025, 3, 10), QDate(2025, 8, 1), {.sempreNuovo = true}));
    auto* picker = waitFor<vl::VelDataPicker>(QStringLiteral("vel_data"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->scelto(), QDate(2025, 3, 10));
    click(QStringLiteral("vel_data_mese_dopo"));
    click(QStringLiteral("vel_data_giorno_14"));
    click(QStringLiteral("vel_data_mese_dopo"));
    EXPECT_EQ(picker->mese(), QDate(2025, 5, 1));
    click(QStringLiteral("vel_data_ora_fatto"));
    veltest::waitUntil([&] { return esito->done; });
    ASSERT_TRUE(esito->done);
    EXPECT_EQ(esito->value, std::optional<std::optional<QDate>>(QDate(2025, 4, 14)));
}

TEST_F(DialoghiTest, TimePickerAnswersTheTappedTiles)
{
    auto esito = avvia(vl::showVelOra(root(), QTime(14, 7), {.helpText = QStringLiteral("Inizio"), .sempreNuovo = true}));
    ASSERT_NE(waitFor(QStringLiteral("vel_ora")), nullptr);
    click(QStringLiteral("vel_ora_9"));
    click(QStringLiteral("vel_minuto_30"));
    click(QStringLiteral("vel_data_ora_fatto"));
    veltest::waitUntil([&] { return esito->done; });
    ASSERT_TRUE(esito->done);
    EXPECT_EQ(esito->value, std::optional<std::optional<QTime>>(QTime(9, 30)));
}

TEST_F(DialoghiTest, CancelOutsideAndEscapeGiveNothing)
{
    enum class Via { annulla, fuori, esc };
    for (Via via : {Via::annulla, Via::fuori, Via::esc}) {
        for (bool data : {true, false}) {
            std::shared_ptr<veltest::Esito<std::optional<QDate>>> giorno;
            std::shared_ptr<veltest::Esito<std::optional<QTime>>> ora;
            if (data)
                giorno = avvia(vl::showVelData(root(), QDate(2025, 3, 3), QDate(2025, 1, 1), QDate(2025, 12, 31), {.sempreNuovo = true}));
            else
                ora = avvia(vl::showVelOra(root(), QTime(8, 0), {.sempreNuovo = true}));
            ASSERT_NE(waitFor(QStringLiteral("vel_data_ora_fatto")), nullptr);
            if (via == Via::annulla)
                click(QStringLiteral("vel_data_ora_annulla"));
            else if (via == Via::fuori)
                clickOutside();
            else
                pressEscape();
            veltest::waitUntil([&] { return data ? giorno->done : ora->done; });
            if (data) {
                ASSERT_TRUE(giorno->done);
                EXPECT_EQ(giorno->value, std::optional<std::optional<QDate>>(std::optional<QDate>()));
            } else {
                ASSERT_TRUE(ora->done);
                EXPECT_EQ(ora->value, std::optional<std::optional<QTime>>(std::optional<QTime>()));
            }
            veltest::waitUntil([&] { return barriers() == 0; });
        }
    }
}

TEST_F(DialoghiTest, ClassicLookUsesQtsCalendar)
{
    auto esito = avvia(vl::showVelData(root(), QDate(2025, 3, 3), QDate(2025, 1, 1), QDate(2025, 12, 31)));
    auto* calendar = waitFor<QCalendarWidget>(QStringLiteral("vel_data_classica"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(find(QStringLiteral("vel_data")), nullptr);
    calendar->setSelectedDate(QDate(2025, 5, 6));
    click(QStringLiteral("vel_data_ora_fatto"));
    veltest::waitUntil([&] { return esito->done; });
    ASSERT_TRUE(esito->done);
    EXPECT_EQ(esito->value, std::optional<std::optional<QDate>>(QDate(2025, 5, 6)));
}

using DataOraScala = veltest::KitScalaTest;

TEST_F(DataOraScala, LabelsFitTheirCellsAtLargerTextSizes)
{
    for (double scale : veltest::kScaleDelTesto) {
        vl::VelTheme::application()->setTextScale(scale);
        auto* day = new vl::VelDataPicker(QDate(2025, 3, 3), QDate(2025, 1, 1), QDate(2025, 12, 31));
        auto* time = new vl::VelOraPicker(QTime(14, 7));
        for (QWidget* picker : {static_cast<QWidget*>(day), static_cast<QWidget*>(time)}) {
            auto holder = mostra(picker);
            const QStringList cut = veltest::testiTagliati(holder.get());
            EXPECT_TRUE(cut.isEmpty()) << scale << ": " << veltest::elenco(cut);
            for (vl::VelGriglia* grid : picker->findChildren<vl::VelGriglia*>()) {
                // Every row of cells is inside the grid: none hidden below the next part.
                EXPECT_GE(grid->height(), grid->heightForWidth(grid->width())) << scale;
                EXPECT_LE(grid->cells().last()->geometry().bottom(), grid->height() - 1) << scale;
            }
            for (vl::VelPezzo* cell : picker->findChildren<vl::VelPezzo*>()) {
                EXPECT_LE(cell->labelSize().width(), cell->width()) << scale << " " << cell->objectName().toStdString();
                EXPECT_LE(cell->labelSize().height(), cell->height()) << scale << " " << cell->objectName().toStdString();
            }
        }
    }
    vl::VelTheme::application()->setTextScale(1.0);
}

} // namespace

} // namespace data_ora_test
