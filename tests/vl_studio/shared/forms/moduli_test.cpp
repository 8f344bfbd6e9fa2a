#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "tests/vl_studio/shared/panels/testo_intero.h"

#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/forms/vel_form_group.h"
#include "vl_studio/shared/forms/vel_form_righe.h"
#include "vl_studio/shared/forms/vel_form_save_button.h"
#include "vl_studio/shared/forms/vel_form_sheet.h"
#include "vl_studio/shared/forms/vel_form_sheet_nuovo.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace moduli_test {

namespace {

using veltest::DialoghiTest;

// Shows `widget` in the classic or the new look; the holder owns it.
std::unique_ptr<QWidget> inLook(QWidget* widget, bool nuovo, int width = 480)
{
    std::unique_ptr<QWidget> holder;
    if (nuovo)
        holder = std::make_unique<vl::VelAspettoNuovo>(widget);
    else
        holder.reset(widget);
    holder->resize(width, holder->heightForWidth(width) > 0 ? holder->heightForWidth(width) : holder->sizeHint().height());
    holder->show();
    QApplication::processEvents();
    return holder;
}

TEST(VelFormSaveButton, SavingReasonAndActionInBothLooks)
{
    struct Case {
        bool nuovo;
        bool action;
        bool saving;
        QString reason;
        bool saveEnabled;
        bool reasonShown;
        bool busy;
    };
    const QString why = QStringLiteral("Manca il nome");
    const Case cases[] = {
        {false, false, false, why, false, true, false},
        {false, true, false, why, true, false, false},
        {false, true, true, {}, false, false, true},
        {false, false, false, {}, false, false, false},
        {true, false, false, why, false, true, false},
        {true, true, false, why, true, false, false},
        {true, true, true, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "nuovo " << c.nuovo << " action " << c.action << " saving " << c.saving);
        int saved = 0;
        vl::VelFormSaveDati dati{.saving = c.saving, .reason = c.reason};
        if (c.action)
            dati.onSave = [&saved] { ++saved; };
        auto* button = new vl::VelFormSaveButton(std::move(dati));
        auto holder = inLook(button, c.nuovo);
        ASSERT_EQ(button->nuovo(), c.nuovo);
        vl::VelTastoPillola* save = button->saveButton();
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->objectName(), QStringLiteral("vel_pannello_conferma"));
        EXPECT_EQ(save->isEnabled(), c.saveEnabled);
        EXPECT_EQ(save->isBusy(), c.busy);
        EXPECT_EQ(button->reasonLabel() != nullptr, c.reasonShown);
        if (c.reasonShown) {
            EXPECT_EQ(button->reasonLabel()->objectName(), QStringLiteral("vel_pannello_motivo_spento"));
        }
        if (c.nuovo) {
            EXPECT_EQ(button->cancelButton()->isEnabled(), !c.saving);
        } else {
            EXPECT_EQ(save->height(), 48);
        }
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(saved, c.saveEnabled ? 1 : 0);
    }
}

TEST(VelFormSaveButton, AReasonDisappearsOnceASaveActionArrives)
{
    for (bool nuovo : {false, true}) {
        auto* button = new vl::VelFormSaveButton({.reason = QStringLiteral("Manca la data")});
        auto holder = inLook(button, nuovo);
        ASSERT_NE(button->reasonLabel(), nullptr);
        button->setOnSave([] {});
        EXPECT_EQ(button->reasonLabel(), nullptr) << nuovo;
        EXPECT_TRUE(button->saveButton()->isEnabled()) << nuovo;
    }
}

TEST(VelFormSaveButton, ClassicColoursFollowTheBrightness)
{
    struct Case {
        bool dark;
        QRgb fill;
    };
    for (const Case& c : {Case{false, vl::kVelSalvaChiaro}, Case{true, vl::kVelSalvaScuro}}) {
        vl::VelTheme::application()->setData(c.dark ? vl::AppTheme::darkTheme() : vl::AppTheme::lightTheme());
        auto* button = new vl::VelFormSaveButton({.onSave = [] {}});
        auto holder = inLook(button, false);
        EXPECT_EQ(button->saveButton()->fillColour(), c.fill);
        EXPECT_EQ(button->saveButton()->contentColour(), vl::kVelBianco);
    }
    vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
}

TEST(VelFormSheet, AReasonAloneStillShowsTheSaveArea)
{
    vl::VelFormSheet sheet({.title = QStringLiteral("Sede"), .reason = QStringLiteral("Solo il titolare")});
    EXPECT_TRUE(sheet.hasSaveArea());
    ASSERT_NE(sheet.saveArea(), nullptr);
    EXPECT_FALSE(sheet.saveArea()->saveButton()->isEnabled());
    vl::VelFormSheet bare({.title = QStringLiteral("Sede")});
    EXPECT_FALSE(bare.hasSaveArea());
    vl::VelFormSheet extra({.title = QStringLiteral("Sede"), .extraLabel = QStringLiteral("Altro")});
    EXPECT_TRUE(extra.hasSaveArea());
    EXPECT_NE(extra.findChild<QAbstractButton*>(QStringLiteral("vel_pannello_extra")), nullptr);
}

TEST(VelFormSheet, NewLookPlacesTheTitleField)
{
    struct Case {
        QString title;
        bool fieldInHeader;
    };
    for (const Case& c : {Case{{}, true}, Case{QStringLiteral("Evento"), false}}) {
        auto* field = new vl::VelFormTitleField(QStringLiteral("Nome dell'evento"));
        auto* sheet = new vl::VelFormSheet({.children = {new vl::VelFormGroup({vl::velFormFieldRow({}, QStringLiteral("Luogo"))})},
                                            .title = c.title,
                                            .titleField = field,
                                            .onSave = [] {}});
        auto holder = inLook(sheet, true);
        ASSERT_TRUE(sheet->nuovo());
        auto* body = qobject_cast<vl::VelFormSheetNuovo*>(sheet->body());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->header()->isAncestorOf(field), c.fieldInHeader) << c.title.toStdString();
        EXPECT_EQ(body->list()->widget()->isAncestorOf(field), !c.fieldInHeader);
        EXPECT_NE(body->header()->findChild<QWidget*>(QStringLiteral("vel_pannello_chiudi")), nullptr);
        if (!c.fieldInHeader) {
            // First in the list, above the groups.
            auto* group = sheet->findChild<vl::VelFormGroup*>();
            EXPECT_LT(field->mapTo(sheet, QPoint()).y(), group->mapTo(sheet, QPoint()).y());
        }
    }
}

TEST(VelFormSheet, NewLookScrollsBetweenAFixedHeaderAndAFixedFoot)
{
    for (bool withSave : {true, false}) {
        QList<QWidget*> rows;
        for (int i = 0; i < 30; ++i)
            rows.append(vl::velFormTapRow({}, QStringLiteral("Voce %1").arg(i), [] {}, QStringLiteral("valore")));
        vl::VelFormSheetDati dati{.children = {new vl::VelFormGroup(rows)}, .title = QStringLiteral("Molte voci")};
        if (withSave)
            dati.onSave = [] {};
        auto* sheet = new vl::VelFormSheet(std::move(dati));
        vl::VelAspettoNuovo holder(sheet);
        holder.resize(480, 400);
        holder.show();
        QApplication::processEvents();
        auto* body = qobject_cast<vl::VelFormSheetNuovo*>(sheet->body());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->divider() != nullptr, withSave);
        const QPoint headerAt = body->header()->mapTo(&holder, QPoint());
        QScrollBar* bar = body->list()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        QPoint saveAt;
        if (withSave)
            saveAt = sheet->saveArea()->mapTo(&holder, QPoint());
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_EQ(body->header()->mapTo(&holder, QPoint()), headerAt);
        if (withSave) {
            EXPECT_EQ(sheet->saveArea()->mapTo(&holder, QPoint()), saveAt);
            EXPECT_LE(sheet->saveArea()->mapTo(&holder, QPoint(0, sheet->saveArea()->height())).y(), 400);
        }
    }
}

TEST(VelFormRows, LabelBoxWidthPerLook)
{
    struct Case {
        int requested;
        bool nuovo;
        int expected;
    };
    const Case cases[] = {{76, false, 76}, {76, true, 88}, {100, false, 100}, {100, true, 100}, {60, true, 60}};
    for (const Case& c : cases) {
        auto* row = vl::velFormRow(vl::VelIcone::edit, QStringLiteral("Nome"), new QWidget, {.labelWidth = c.requested});
        auto holder = inLook(row, c.nuovo);
        EXPECT_EQ(row->labelBoxWidth(), c.expected) << c.requested << " " << c.nuovo;
        EXPECT_EQ(row->labelText()->width(), c.expected);
        EXPECT_EQ(row->iconLabel()->width(), c.nuovo ? 18 : 16);
    }
}

TEST(VelFormRows, FieldRowLinesAndValidation)
{
    auto* single = vl::velFormFieldRow(vl::VelIcone::edit, QStringLiteral("Nome"),
                                       {.hintText = QStringLiteral("Nome"), .validator = [](const QString& text) {
                                            return text.trimmed().isEmpty() ? QStringLiteral("Obbligatorio") : QString();
                                        }});
    std::unique_ptr<QWidget> own(single);
    ASSERT_NE(single->lineEdit(), nullptr);
    EXPECT_EQ(single->textEdit(), nullptr);
    EXPECT_EQ(single->lineEdit()->accessibleName(), QStringLiteral("Nome"));
    std::unique_ptr<QWidget> multi(vl::velFormFieldRow({}, QStringLiteral("Note"), {.maxLines = 3}));
    EXPECT_NE(static_cast<vl::VelFormCampoRiga*>(multi.get())->textEdit(), nullptr);

    vl::VelFormSheet sheet({.children = {new vl::VelFormGroup({own.release()})}, .onSave = [] {}});
    EXPECT_FALSE(sheet.valida());
    EXPECT_EQ(single->errore(), QStringLiteral("Obbligatorio"));
    single->setText(QStringLiteral("Studio Nord"));
    EXPECT_TRUE(sheet.valida());
    EXPECT_TRUE(single->errore().isEmpty());
}

TEST(VelFormRows, TapRowRunsItsActionByMouseAndKeyboard)
{
    int taps = 0;
    std::unique_ptr<vl::VelFormTapRiga> row(
        vl::velFormTapRow(vl::VelIcone::calendarMonth, QStringLiteral("Giorno"), [&taps] { ++taps; }, QStringLiteral("Lun 3")));
    row->resize(400, row->sizeHint().height());
    row->show();
    QTest::mouseClick(row.get(), Qt::LeftButton);
    QTest::keyClick(row.get(), Qt::Key_Space);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(row->accessibleName(), QStringLiteral("Giorno"));
    EXPECT_EQ(row->value(), QStringLiteral("Lun 3"));
}

TEST(VelFormGroup, DividersBetweenRowsOnly)
{
    for (bool nuovo : {false, true}) {
        auto* group = new vl::VelFormGroup({vl::velFormNote(QStringLiteral("a")), vl::velFormNote(QStringLiteral("b")),
                                            vl::velFormNote(QStringLiteral("c"))});
        auto holder = inLook(group, nuovo);
        const QList<QRect> lines = group->dividers();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].left() - group->cardRect().left(), nuovo ? 44 : 42);
        EXPECT_EQ(lines[1].top(), group->rows()[1]->geometry().bottom() + 1);
        EXPECT_EQ(group->cardRect().left(), 16);
    }
}

TEST_F(DialoghiTest, FormSheetAnswersThroughThePanel)
{
    struct Case {
        bool save;
        std::optional<bool> expected;
    };
    for (const Case& c : {Case{true, true}, Case{false, std::nullopt}}) {
        vl::VelPanelBuilder<bool> build = [](velplat::ModalController<bool>& panel) {
            auto* sheet = new vl::VelFormSheet({.children = {new vl::VelFormGroup({vl::velFormFieldRow({}, QStringLiteral("Nome"))})},
                                                .title = QStringLiteral("Studio")});
            sheet->setOnSave([&panel] { panel.close(true); });
            return sheet;
        };
        auto esito = avvia(vl::showVelFormSheet<bool>(root(), build));
        auto* sheet = waitFor<vl::VelFormSheet>(QStringLiteral("vel_form_sheet"));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(find(QStringLiteral("vel_popup"))->width() - 2 * vl::VelPanelSurface::kShadow, 560);
        if (c.save)
            click(QStringLiteral("vel_pannello_conferma"));
        else
            clickOutside();
        veltest::waitUntil([&] { return esito->done; });
        ASSERT_TRUE(esito->done);
        EXPECT_EQ(esito->value, std::optional<std::optional<bool>>(c.expected));
        veltest::waitUntil([&] { return barriers() == 0; });
    }
}

using ModuliScala = veltest::KitScalaTest;

TEST_F(ModuliScala, NoTextIsCutAtLargerTextSizes)
{
    for (bool nuovo : {false, true}) {
        for (double scale : veltest::kScaleDelTesto) {
            vl::VelTheme::application()->setTextScale(scale);
            auto* sheet = new vl::VelFormSheet(
                {.children = {new vl::VelFormGroup({vl::velFormTapRow(vl::VelIcone::calendarMonth, QStringLiteral("Giorno"),
                                                                      [] {}, QStringLiteral("Lun 3 marzo")),
                                                    vl::velFormFieldRow(vl::VelIcone::edit, QStringLiteral("Telefono"))}),
                              vl::velFormNote(QStringLiteral("Il numero compare sulle ricevute."))},
                 .title = QStringLiteral("Dati della sede"),
                 .subtitle = QStringLiteral("Come appare ai clienti"),
                 .onSave = [] {},
                 .extraLabel = QStringLiteral("Altro")});
            auto holder = inLook(sheet, nuovo, 560);
            holder->resize(560, std::max(holder->height(), sheet->sizeHint().height()));
            QApplication::processEvents();
            const QStringList cut = veltest::testiTagliati(holder.get());
            EXPECT_TRUE(cut.isEmpty()) << nuovo << " " << scale << ": " << veltest::elenco(cut);
        }
    }
    vl::VelTheme::application()->setTextScale(1.0);
}

} // namespace

namespace {

TEST(VelFormSheet, NewLookGivenItsHeightDoesNotScroll)
{
    auto* note = vl::velFormFieldRow(vl::VelIcone::chatBubble, QStringLiteral("Note"), {.maxLines = 3});
    auto* sheet = new vl::VelFormSheet({.children = {new vl::VelFormGroup({vl::velFormFieldRow({}, QStringLiteral("Nome")), note}),
                                                     vl::velFormNote(QStringLiteral("Le modifiche valgono dal giorno dopo."))},
                                        .title = QStringLiteral("Dati"),
                                        .subtitle = QStringLiteral("Come appare ai clienti."),
                                        .onSave = [] {}});
    auto holder = inLook(sheet, true, 560);
    holder->resize(560, holder->heightForWidth(560));
    QApplication::processEvents();
    auto* body = qobject_cast<vl::VelFormSheetNuovo*>(sheet->body());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->list()->verticalScrollBar()->maximum(), 0)
        << "list " << body->list()->height() << " content " << body->list()->widget()->sizeHint().height() << " hfw "
        << body->list()->heightForWidth(body->list()->width());
}

} // namespace

} // namespace moduli_test
