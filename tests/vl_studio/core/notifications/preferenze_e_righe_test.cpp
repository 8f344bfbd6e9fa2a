#include "notifiche_fixture.h"

#include "vl_studio/core/notifications/anteprima_notifica.h"
#include "vl_studio/core/notifications/notification_prefs.h"
#include "vl_studio/core/notifications/riassunto_chat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace preferenze_e_righe_test {

namespace {

using Json = nlohmann::ordered_json;

class PreferenzeERigheTest : public veltest::NotificheTest {};

QList<bool> letture()
{
    return {vl::NotificationPrefs::chatMessages(),      vl::NotificationPrefs::chatMedia(),
            vl::NotificationPrefs::appointmentsNew(),   vl::NotificationPrefs::appointmentsDaily(),
            vl::NotificationPrefs::appointmentsHandoff(), vl::NotificationPrefs::paymentBot(),
            vl::NotificationPrefs::backup()};
}

TEST_F(PreferenzeERigheTest, SwitchesAreOnByDefaultScopedAndCopiedOnlyFromBooleans)
{
    EXPECT_EQ(letture(), QList<bool>(7, true));
    vl::NotificationPrefs::applyFromServer(Json{{"chat_media", "false"}, {"payment_bot", nullptr}, {"appointments_new", false}});
    EXPECT_EQ(letture(), (QList<bool>{true, true, false, true, true, true, true}));
    vl::NotificationPrefs::applyFromServer(Json{{"chat_media", false}});
    EXPECT_FALSE(vl::NotificationPrefs::chatMedia());
    vl::NotificationPrefs::Scelte scelte;
    scelte.paymentBot = false;
    vl::NotificationPrefs::saveLocal(scelte);
    vl::NotificationPrefs::setBackup(false);
    EXPECT_EQ(letture(), (QList<bool>{true, true, true, true, true, false, false}));

    // Another account sees its own choices.
    vl::DevicePreferences::instance().setString(QStringLiteral("vel_studio_id"), QStringLiteral("studio_b"));
    EXPECT_EQ(letture(), QList<bool>(7, true));
    vl::DevicePreferences::instance().remove(QStringLiteral("vel_studio_id"));
    EXPECT_FALSE(vl::NotificationPrefs::paymentBot());
}

TEST_F(PreferenzeERigheTest, LinesKeepTheLastFiveAndSkipUnreadableEntries)
{
    const QString chiave = QStringLiteral("393");
    QList<vl::RigaNotifica> righe;
    for (int i = 1; i <= 6; ++i)
        righe = vl::ricordaRiga(chiave, QStringLiteral("riga %1").arg(i));
    ASSERT_EQ(righe.size(), 5);
    EXPECT_EQ(righe.first().text, QStringLiteral("riga 2"));
    EXPECT_EQ(righe.last().text, QStringLiteral("riga 6"));
    EXPECT_TRUE(righe.last().time.isValid());
    EXPECT_LE(righe.first().time, righe.last().time);

    vl::DevicePreferences::instance().setStringList(QStringLiteral("notifica_chat_righe_") + chiave,
                                                    {QStringLiteral("senza barra"), QStringLiteral("x|non numerico"),
                                                     QStringLiteral("|vuoto prima"), QStringLiteral("1000|a|b")});
    righe = vl::ricordaRiga(chiave, QStringLiteral("nuova"));
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe.first().text, QStringLiteral("a|b"));
    EXPECT_EQ(righe.first().time.toMSecsSinceEpoch(), 1000);
    EXPECT_EQ(righe.last().text, QStringLiteral("nuova"));
}

TEST_F(PreferenzeERigheTest, SignOutForgetsLinesAndPreviewPictures)
{
    vl::ricordaRiga(QStringLiteral("a"), QStringLiteral("1"));
    vl::ricordaRiga(QStringLiteral("b"), QStringLiteral("2"));
    QTemporaryDir senzaFoto;
    EXPECT_EQ(vl::dimenticaTutteLeRighe(senzaFoto.path()), 2);
    EXPECT_EQ(vl::ricordaRiga(QStringLiteral("a"), QStringLiteral("3")).size(), 1);

    QTemporaryDir conFoto;
    ASSERT_TRUE(QDir(conFoto.path()).mkpath(QStringLiteral("anteprime_notifiche")));
    QFile foto(conFoto.path() + QStringLiteral("/anteprime_notifiche/p.jpg"));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.close();
    EXPECT_EQ(vl::dimenticaTutteLeRighe(conFoto.path()), 1);
    EXPECT_FALSE(QDir(conFoto.path() + QStringLiteral("/anteprime_notifiche")).exists());
}

TEST_F(PreferenzeERigheTest, SummaryNames)
{
    vl::ricordaNomeChat(QStringLiteral("393"), QStringLiteral("  Anna  "));
    vl::ricordaNomeChat(QStringLiteral("394"), QStringLiteral("   "));
    vl::ricordaNomeChat(QStringLiteral("studio:elenco"), QStringLiteral("Team"));
    vl::ricordaNomeChat(QStringLiteral("chat:elenco"), QStringLiteral("Lista"));
    EXPECT_EQ(vl::nomeChat(QStringLiteral("393")), QStringLiteral("Anna"));
    EXPECT_EQ(vl::nomeChat(QStringLiteral("394")), QString());
    EXPECT_EQ(vl::nomeChat(QStringLiteral("studio:elenco")), QString());
    EXPECT_EQ(vl::nomeChat(QStringLiteral("chat:elenco")), QString());
    EXPECT_FALSE(vl::entraNelRiassunto(QString()));
    vl::dimenticaTuttiINomi();
    EXPECT_EQ(vl::nomeChat(QStringLiteral("393")), QString());
}

} // namespace

} // namespace preferenze_e_righe_test
