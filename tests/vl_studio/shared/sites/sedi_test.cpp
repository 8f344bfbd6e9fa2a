#include "tests/vl_studio/shared/dialogs/dialoghi_fixture.h"
#include "tests/vl_studio/shared/panels/testo_intero.h"

#include "vel_kit/i18n/s.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/sites/multi_sede_picker.h"
#include "vl_studio/shared/sites/porta_sedi.h"
#include "vl_studio/shared/sites/rareve_dede_switcher.h"

#include "platform/ui/pill_notice.h"

#include <QComboBox>
#include <QLabel>

namespace sedi_test {

namespace {

using veltest::DialoghiTest;

// A location state and session the test sets by hand, telling the components when it changes.
class SediFinte : public QObject {
    Q_OBJECT
public:
    std::optional<vl::VistaSedi> vista;
    bool owner = true;
    bool riesce = true;
    QString errore;
    QStringList richieste;

    vl::PortaSedi porta()
    {
        vl::PortaSedi p;
        p.vista = [this] { return vista; };
        p.isStudioOwner = [this] { return owner; };
        p.switchSede = [this](QString id) -> QCoro::Task<bool> {
            richieste.append(id);
            co_return riesce;
        };
        p.erroreSessione = [this] { return errore; };
        p.ascolta = [this](std::function<void()> onChange) -> std::shared_ptr<void> {
            auto connection = std::make_shared<QMetaObject::Connection>(connect(this, &SediFinte::cambiato, this, onChange));
            return std::shared_ptr<void>(nullptr, [connection](void*) { QObject::disconnect(*connection); });
        };
        return p;
    }

    void cambia() { Q_EMIT cambiato(); }

Q_SIGNALS:
    void cambiato();
};

vl::VistaSedi dueSedi(const QString& current = QStringLiteral("s1"))
{
    return {true,
            current,
            {{QStringLiteral("s1"), QStringLiteral("Studio Nord"), QStringLiteral("Milano"), true},
             {QStringLiteral("s2"), QStringLiteral("Studio Nord"), QStringLiteral("Torino"), false}}};
}

TEST(VistaSedi, CurrentSede)
{
    struct Case {
        QString current;
        int count;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {QStringLiteral("s2"), 2, QStringLiteral("s2")},
        {QStringLiteral("zz"), 2, QStringLiteral("s1")},
        {QString(), 2, QStringLiteral("s1")},
        {QStringLiteral("s1"), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        vl::VistaSedi vista = dueSedi(c.current);
        vista.sedi = vista.sedi.mid(0, c.count);
        const std::optional<vl::VoceSede> sede = vista.currentSede();
        EXPECT_EQ(sede ? std::optional<QString>(sede->studioId) : std::nullopt, c.expected) << c.current.toStdString();
    }
}

TEST(RareveDedeSwitcher, ShownOnlyToOwnersOfSeveralLocations)
{
    struct Case {
        bool loaded;
        bool multi;
        int count;
        bool owner;
        bool shown;
    };
    const Case cases[] = {
        {true, true, 2, true, true},   {true, true, 1, true, false}, {true, false, 2, true, false},
        {false, true, 2, true, false}, {true, true, 2, false, false},
    };
    for (const Case& c : cases) {
        SediFinte finte;
        if (c.loaded) {
            finte.vista = dueSedi();
            finte.vista->multiSede = c.multi;
            finte.vista->sedi = finte.vista->sedi.mid(0, c.count);
        }
        finte.owner = c.owner;
        QWidget page;
        auto* chip = new vl::RareveDedeSwitcher(finte.porta(), false, &page);
        auto* picker = new vl::MultiSedePicker(finte.porta(), {}, {}, &page);
        page.show();
        EXPECT_EQ(chip->isVisible(), c.shown) << c.loaded << c.multi << c.count << c.owner;
        // The form chooser does not ask who is signed in.
        EXPECT_EQ(picker->isVisible(), c.loaded && c.multi && c.count >= 2);
    }
}

TEST(RareveDedeSwitcher, FollowsTheStateAndShowsTheCurrentLabel)
{
    SediFinte finte;
    finte.vista = dueSedi(QStringLiteral("s2"));
    QWidget page;
    auto* chip = new vl::RareveDedeSwitcher(finte.porta(), true, &page);
    page.show();
    EXPECT_EQ(chip->shownLabel(), QStringLiteral("Torino"));
    EXPECT_FALSE(chip->accessibleName().isEmpty());
    // At its own size the label is drawn whole.
    chip->resize(chip->sizeHint());
    QApplication::processEvents();
    const QStringList cut = veltest::testiTagliati(chip);
    EXPECT_TRUE(cut.isEmpty()) << veltest::elenco(cut);
    EXPECT_GE(chip->findChild<vl::VelTesto*>()->width(), vl::VelTheme::textWidth(chip->findChild<vl::VelTesto*>()->fontInUso(), QStringLiteral("Torino")));
    finte.vista->currentStudioId = QStringLiteral("s1");
    finte.cambia();
    EXPECT_EQ(chip->shownLabel(), QStringLiteral("Milano"));
    finte.vista->multiSede = false;
    finte.cambia();
    EXPECT_FALSE(chip->isVisible());
}

TEST_F(DialoghiTest, ChoosingALocationSwitchesOnlyWhenItIsAnother)
{
    struct Case {
        QString row;
        bool riesce;
        QString errore;
        QStringList richieste;
        QString notice; // empty: none
        bool isError;
    };
    const Case cases[] = {
        {QStringLiteral("s1"), true, {}, {}, {}, false},
        {QStringLiteral("s2"), true, {}, {QStringLiteral("s2")}, QStringLiteral("settings.multi_sede_switched"), false},
        {QStringLiteral("s2"), false, QStringLiteral("Sede non raggiungibile"), {QStringLiteral("s2")},
         QStringLiteral("Sede non raggiungibile"), true},
        {QStringLiteral("s2"), false, {}, {QStringLiteral("s2")}, QStringLiteral("common.error"), true},
    };
    for (const Case& c : cases) {
        vl::PortaAvvisi::nascondi();
        SediFinte finte;
        finte.vista = dueSedi();
        finte.riesce = c.riesce;
        finte.errore = c.errore;
        auto* chip = new vl::RareveDedeSwitcher(finte.porta(), false, root());
        chip->setGeometry(300, 20, 200, 40);
        chip->show();
        auto esito = avviaVuoto(chip->openPicker());
        auto* row = waitFor<vl::RigaSede>(QStringLiteral("vel_sede_") + c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->isCurrent(), c.row == QStringLiteral("s1"));
        QTest::mouseClick(row, Qt::LeftButton);
        veltest::waitUntil([&] { return esito->done; });
        ASSERT_TRUE(esito->done) << c.row.toStdString();
        EXPECT_EQ(finte.richieste, c.richieste);
        velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
        if (c.notice.isEmpty()) {
            EXPECT_EQ(pill, nullptr);
        } else {
            ASSERT_NE(pill, nullptr);
            EXPECT_EQ(pill->findChild<QLabel*>(QStringLiteral("vel_pill_text"))->text(), vl::S::current().t(c.notice));
            EXPECT_EQ(pill->isError(), c.isError);
        }
        veltest::waitUntil([&] { return barriers() == 0; });
        delete chip;
    }
    vl::PortaAvvisi::nascondi();
}

TEST(MultiSedePicker, ShowsTheGivenIdOrTheCurrentOneAndKeepsNoChoice)
{
    struct Case {
        QString given;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("s2"), QStringLiteral("s2")},
        {QString(), QStringLiteral("s1")},
        {QStringLiteral("nessuna"), QStringLiteral("s1")},
    };
    for (const Case& c : cases) {
        SediFinte finte;
        finte.vista = dueSedi();
        QStringList scelte;
        vl::MultiSedePicker picker(finte.porta(), c.given, [&scelte](const QString& id) { scelte.append(id); });
        picker.show();
        EXPECT_EQ(picker.shownStudioId(), c.shown);
        QComboBox* combo = picker.comboBox();
        EXPECT_EQ(combo->currentData().toString(), c.shown);
        EXPECT_EQ(combo->itemText(0), QStringLiteral("Milano"));
        EXPECT_FALSE(combo->accessibleName().isEmpty());
        const int other = c.shown == QStringLiteral("s1") ? 1 : 0;
        combo->activated(other);
        EXPECT_EQ(scelte, QStringList{combo->itemData(other).toString()});
        // Until the caller passes it back, the field shows what it was given.
        EXPECT_EQ(combo->currentData().toString(), c.shown);
        picker.setStudioId(scelte.first());
        EXPECT_EQ(combo->currentData().toString(), scelte.first());
    }
}

} // namespace

} // namespace sedi_test
#include "sedi_test.moc"
