#include "vl_studio/features/conversations/client_language_dialog.h"
#include "vl_studio/features/conversations/conversation_message_actions.h"
#include "vl_studio/features/conversations/conversation_settings.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/overlay_window_test.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <atomic>
#include <mutex>

namespace conversation_message_actions_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;

class AzioniConFinestra : public veltest::OverlayWindowTest {
protected:
    AzioniConFinestra()
        : OverlayWindowTest(QSize(900, 700))
    {
    }

    void SetUp() override
    {
        vl::DevicePreferences::setInstance(m_prefs.get());
        m_server = std::make_unique<veltest::FakeBackEnd>([this](const veltest::SeenRequest& r, int) {
            std::lock_guard blocco(m_mutex);
            m_viste.push_back(r.method + " " + r.target + " " + r.body);
            if (r.body.find("rifiuta") != std::string::npos || m_rifiuta)
                return veltest::answer(500, R"({"error":"boom"})");
            return veltest::answer(200, R"({"ok":true})");
        });
        vl::ApiClient::Config config;
        config.builtInBaseUrl = m_server->origin();
        auto client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("t"), QStringLiteral("s1"), QStringLiteral("admin"));
        m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::apiClientProvider.overrideWithValue(client),
            vl::chatConversationsProvider.overrideWithValue(Json::parse(
                R"([{"wa_user_id":"c1","crm_data":{"lang":"en"}},{"wa_user_id":"c2","crm_data":{"reply_lang":"nl","lang":"it"}}])")),
        });
        OverlayWindowTest::SetUp();
    }

    void TearDown() override
    {
        OverlayWindowTest::TearDown();
        m_container.reset();
        m_server.reset();
        vl::DevicePreferences::setInstance(nullptr);
    }

    std::vector<std::string> viste()
    {
        std::lock_guard blocco(m_mutex);
        return m_viste;
    }

    std::shared_ptr<veltest::Esito<bool>> azione(const char* nome, Json riga)
    {
        return avviaVuoto(ConversationMessageActions::handleStaffAction(QString::fromLatin1(nome), root(), std::move(riga),
                                                                         [this] { ++m_aggiornamenti; }, *m_container));
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<veltest::FakeBackEnd> m_server;
    std::unique_ptr<velplat::ProviderContainer> m_container;
    std::mutex m_mutex;
    std::vector<std::string> m_viste;
    std::atomic<bool> m_rifiuta = false;
    int m_aggiornamenti = 0;
};

TEST_F(AzioniConFinestra, CopyTakesTheTypedTextAndOnlyRealIdsAreEditedOrDeleted)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    auto copia = azione("copy", Json{{"id", "turn_1"}, {"content", "Hello"}, {"metadata", {{"original_content", " Ciao "}}}});
    ASSERT_TRUE(veltest::waitUntil([&] { return copia->done; }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Ciao"));

    for (const Json& riga : {Json{{"id", "turn_1"}}, Json{{"content", "senza id"}}}) {
        auto fatto = azione("delete", riga);
        ASSERT_TRUE(veltest::waitUntil([&] { return fatto->done; }));
    }
    EXPECT_TRUE(viste().empty());
    EXPECT_EQ(m_aggiornamenti, 0);

    auto cancella = azione("delete", Json{{"id", "m/1"}});
    ASSERT_TRUE(veltest::waitUntil([&] { return cancella->done; }));
    EXPECT_EQ(viste(), std::vector<std::string>{"DELETE /dash/chat/messages/m%2F1 "});
    EXPECT_EQ(m_aggiornamenti, 1);

    // A refused delete tells the user and refreshes nothing.
    m_rifiuta = true;
    auto rifiutata = azione("delete", Json{{"id", "m2"}});
    auto* avviso = waitFor<QWidget>(QStringLiteral("vel_pill"));
    ASSERT_NE(avviso, nullptr);
    ASSERT_TRUE(veltest::waitUntil([&] { return rifiutata->done; }));
    EXPECT_EQ(m_aggiornamenti, 1);
}

TEST_F(AzioniConFinestra, TheEditDialogStaysOpenOnBlankTextOrAFailedSave)
{
    auto modifica = azione("edit", Json{{"id", "m1"}, {"content", "Hello"}, {"metadata", {{"original_content", "Ciao"}}}});
    auto* campo = waitFor<QPlainTextEdit>(QStringLiteral("conversations_edit_field"));
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->toPlainText(), QStringLiteral("Ciao"));

    campo->setPlainText(QStringLiteral("   "));
    click(QStringLiteral("vel_modulo_conferma"));
    veltest::processPostedEvents();
    EXPECT_TRUE(campo->isVisible());
    EXPECT_TRUE(viste().empty());

    campo->setPlainText(QStringLiteral(" rifiuta "));
    click(QStringLiteral("vel_modulo_conferma"));
    ASSERT_NE(waitFor<QWidget>(QStringLiteral("vel_pill")), nullptr);
    EXPECT_TRUE(campo->isVisible());
    EXPECT_EQ(campo->toPlainText(), QStringLiteral(" rifiuta "));
    EXPECT_EQ(m_aggiornamenti, 0);

    campo->setPlainText(QStringLiteral(" Buongiorno "));
    click(QStringLiteral("vel_modulo_conferma"));
    ASSERT_TRUE(veltest::waitUntil([&] { return modifica->done; }));
    EXPECT_EQ(viste().back(), R"(PATCH /dash/chat/messages/m1 {"content":"Buongiorno"})");
    EXPECT_EQ(m_aggiornamenti, 1);
}

TEST_F(AzioniConFinestra, TheLanguageDialogShowsTheCrmLanguageAndAChoiceClearsTheOverride)
{
    m_container->readNotifier(clientLangOverridesProvider).setOverride(QStringLiteral("c1"), QStringLiteral("de"));
    showClientLanguageDialog(root(), *m_container, QStringLiteral("c1"));
    auto* crm = waitFor<QLabel>(QStringLiteral("conversations_crm_language"));
    ASSERT_NE(crm, nullptr);
    EXPECT_TRUE(crm->text().endsWith(QStringLiteral(": conversations.lingua_en"))) << crm->text().toStdString();
    EXPECT_TRUE(find<QLabel>(QStringLiteral("conversations_lang_manual_active"))->isVisible());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("conversations_lang_de"))->isChecked());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("conversations_lang_en"))->isChecked());

    click(QStringLiteral("conversations_lang_en"));
    ASSERT_TRUE(veltest::waitUntil([&] { return !m_container->read(clientLangOverridesProvider).contains(QStringLiteral("c1")); }));
    EXPECT_EQ(viste().back(), R"(PATCH /dash/chat/users/c1/language {"reply_lang":"en"})");
    ASSERT_TRUE(veltest::waitUntil([&] { return barriers() == 0; })) << "the dialog closes after the change";

    // A failure keeps the dialog and the override.
    m_rifiuta = true;
    m_container->readNotifier(clientLangOverridesProvider).setOverride(QStringLiteral("c1"), QStringLiteral("fr"));
    showClientLanguageDialog(root(), *m_container, QStringLiteral("c1"));
    click(QStringLiteral("conversations_use_crm_language"));
    ASSERT_NE(waitFor<QWidget>(QStringLiteral("vel_pill")), nullptr);
    EXPECT_EQ(viste().back(), R"(PATCH /dash/chat/users/c1/language {"clear_manual":true})");
    EXPECT_EQ(m_container->read(clientLangOverridesProvider).value(QStringLiteral("c1")), QStringLiteral("fr"));
    EXPECT_EQ(barriers(), 1);
}

TEST_F(AzioniConFinestra, AClientWithoutARowShowsADashAndOtherCodesInCapitals)
{
    showClientLanguageDialog(root(), *m_container, QStringLiteral("sconosciuto"));
    auto* crm = waitFor<QLabel>(QStringLiteral("conversations_crm_language"));
    ASSERT_NE(crm, nullptr);
    EXPECT_TRUE(crm->text().endsWith(QStringLiteral(": —")));
    for (const QString& codice : ClientLanguagePanel::codici())
        EXPECT_FALSE(find<QPushButton>(QStringLiteral("conversations_lang_") + codice)->isChecked()) << codice.toStdString();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("conversations_lang_manual_active"))->isVisible());
    EXPECT_EQ(linguaCrmDi(*m_container, QStringLiteral("c2")), QStringLiteral("nl"));
    EXPECT_EQ(nomeLingua(QStringLiteral("nl")), QStringLiteral("NL"));
    EXPECT_EQ(nomeLingua(QStringLiteral("IT")), QStringLiteral("conversations.lingua_it"));

    // The switch turns automatic translation on and off.
    auto* interruttore = find<QCheckBox>(QStringLiteral("conversations_auto_translate"));
    const bool prima = m_container->read(autoTranslateProvider);
    // On its box: a wide check box takes clicks only on its box and label.
    QTest::mouseClick(interruttore, Qt::LeftButton, {}, QPoint(8, interruttore->height() / 2));
    ASSERT_TRUE(veltest::waitUntil([&] { return m_container->read(autoTranslateProvider) != prima; }));
    EXPECT_EQ(interruttore->isChecked(), !prima);
}

} // namespace

} // namespace conversation_message_actions_test
