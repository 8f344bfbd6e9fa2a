#include "vl_studio/features/conversations/studio_chat/handoff_card.h"
#include "vl_studio/features/conversations/studio_chat/invio_chat_studio.h"
#include "vl_studio/features/conversations/studio_chat/registratore_vocale.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_composer.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_media.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_panel.h"

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/realtime/ws_service.h"
#include "vl_studio/core/utils/file_privati.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/state/provider_container.h"
#include "platform/ui/pill_notice.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/overlay_window_test.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>

namespace studio_chat_panel_test {

namespace {

using Json = nlohmann::ordered_json;
using namespace vl::conversations;
using namespace std::chrono_literals;

// A recorder that writes `contenuto` to the path it is given.
class RegistratoreFinto final : public RegistratoreVocale {
public:
    explicit RegistratoreFinto(QByteArray contenuto, bool permesso = true)
        : m_contenuto(std::move(contenuto))
        , m_permesso(permesso)
    {
    }
    QCoro::Task<bool> chiediPermesso() override { co_return m_permesso; }
    QCoro::Task<bool> haPermesso() override { co_return true; }
    QCoro::Task<> avvia(QString percorso) override
    {
        m_percorso = percorso;
        QFile file(percorso);
        file.open(QIODevice::WriteOnly);
        file.write(m_contenuto);
        co_return;
    }
    QCoro::Task<QString> ferma() override { co_return m_percorso; }
    QCoro::Task<double> ampiezza() override { co_return -30.0; }
    void rilascia() override {}

private:
    QByteArray m_contenuto;
    bool m_permesso;
    QString m_percorso;
};

class PannelloChatStudio : public veltest::OverlayWindowTest {
protected:
    PannelloChatStudio()
        : OverlayWindowTest(QSize(900, 700))
    {
    }

    void SetUp() override
    {
        OverlayWindowTest::SetUp();
        ASSERT_TRUE(m_private.isValid());
        m_cartellaPrima = vl::cartellaTemporanea;
        vl::cartellaTemporanea = [p = m_private.path()] { return p; };
    }

    void TearDown() override
    {
        delete m_panel.data();
        m_container.reset();
        vl::cartellaTemporanea = m_cartellaPrima;
        OverlayWindowTest::TearDown();
    }

    // The back end answers the thread's read with `righe` plus one row per answer already given.
    void avvia(std::function<veltest::FakeAnswer(const veltest::SeenRequest&)> scritture, StudioChatPanelDati dati,
               QByteArray vocale = {}, bool permesso = true)
    {
        m_server = std::make_unique<veltest::FakeBackEnd>([this, scritture](const veltest::SeenRequest& r, int) {
            if (r.method == "GET" && r.path.find("/studio/chat/") != std::string::npos && r.path.find("handoff") == std::string::npos) {
                Json righe = m_righe;
                const int extra = m_letture++;
                for (int i = 0; i < extra; ++i)
                    righe.push_back({{"id", "n" + std::to_string(i)}, {"sender_type", "artist"}, {"content", "nuovo " + std::to_string(i)}});
                return veltest::answer(200, Json{{"messages", righe}}.dump());
            }
            if (r.method == "GET")
                return veltest::answer(200, "{}");
            return scritture(r);
        });
        vl::ApiClient::Config config;
        config.builtInBaseUrl = m_server->origin();
        auto client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("t"), QStringLiteral("s1"), QStringLiteral("admin"));
        auto invio = std::make_shared<const InvioChatStudio>(
            [client](QString path, Json body) { return client->post(std::move(path), std::move(body)); }, nullptr,
            QString(), nullptr);
        m_container = std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::apiClientProvider.overrideWithValue(client),
            invioChatStudioProvider.overrideWithValue(invio),
            fabbricaRegistratoreProvider.overrideWithValue(
                FabbricaRegistratore([vocale, permesso] { return std::make_unique<RegistratoreFinto>(vocale, permesso); })),
        });
        StudioChatServizi servizi;
        servizi.avviaSondaggio = [this](std::function<void()> run) -> std::shared_ptr<void> {
            m_poll = std::move(run);
            auto segno = std::make_shared<int>(0);
            m_pollVivo = segno;
            return segno;
        };
        servizi.azzeraNotifiche = [] {};
        servizi.scegliImmagine = [this](QWidget*) -> QCoro::Task<std::optional<ImmagineScelta>> {
            co_return m_foto;
        };
        servizi.sostituisci = [this](const QString& location) { m_andata = location; };
        m_panel = new StudioChatPanel(*m_container, std::move(dati), std::move(servizi), window());
        m_panel->resize(800, 600);
        m_panel->show();
    }

    QWidget* window() const { return QApplication::topLevelWidgets().isEmpty() ? nullptr : m_panelParent(); }
    QWidget* m_panelParent() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("root"))
                return w;
        return nullptr;
    }

    std::vector<veltest::SeenRequest> scritture() const
    {
        std::vector<veltest::SeenRequest> post;
        for (const veltest::SeenRequest& r : m_server->seen())
            if (r.method == "POST")
                post.push_back(r);
        return post;
    }

    QString avviso() const
    {
        velplat::PillNotice* pill = vl::PortaAvvisi::corrente();
        auto* testo = pill ? pill->findChild<::QLabel*>(QStringLiteral("vel_pill_text")) : nullptr;
        return testo ? testo->text() : QString();
    }

    bool righeMostrate(int quante) const { return m_panel && m_panel->shownRows() == quante; }

    Json m_righe = Json::parse(R"([{"id":"m1","sender_type":"admin","content":"primo","created_at":"2025-03-10T09:00:00Z"}])");
    std::atomic<int> m_letture{0};
    std::unique_ptr<veltest::FakeBackEnd> m_server;
    std::unique_ptr<velplat::ProviderContainer> m_container;
    QPointer<StudioChatPanel> m_panel;
    std::function<void()> m_poll;
    std::weak_ptr<void> m_pollVivo;
    std::optional<ImmagineScelta> m_foto;
    QString m_andata;
    QTemporaryDir m_private;
    std::function<QString()> m_cartellaPrima;
};

TEST_F(PannelloChatStudio, ATextIsSentOnceAndAFailureComesBackIntoTheComposer)
{
    std::atomic<bool> rifiuta{false};
    avvia([&](const veltest::SeenRequest&) { return rifiuta ? veltest::answer(500, R"({"error":"x"})") : veltest::answer(200, "{}"); },
          {.artistId = QStringLiteral("a1")});
    ASSERT_TRUE(veltest::waitUntil([&] { return m_panel->shownRows() >= 1; }));
    auto* campo = m_panel->findChild<QLineEdit*>(QStringLiteral("studio_chat_campo"));
    auto* invia = m_panel->findChild<QToolButton*>(QStringLiteral("studio_chat_invia"));
    ASSERT_TRUE(campo && invia);
    EXPECT_FALSE(campo->accessibleName().isEmpty());
    EXPECT_FALSE(invia->accessibleName().isEmpty());
    campo->setText(QStringLiteral("  ciao  "));
    invia->click();
    invia->click(); // the second press finds the panel sending
    ASSERT_TRUE(veltest::waitUntil([&] { return !m_panel->isSending() && !scritture().empty(); }));
    ASSERT_EQ(scritture().size(), 1u);
    const Json body = Json::parse(scritture()[0].body);
    EXPECT_EQ(body["content"], "ciao");
    EXPECT_EQ(body["artist_id"], "a1");
    EXPECT_TRUE(campo->text().isEmpty());

    rifiuta = true;
    m_panel->setReplyTarget(Json{{"id", "m1"}, {"content", "primo"}});
    campo->setText(QStringLiteral(" di nuovo "));
    invia->click();
    ASSERT_TRUE(veltest::waitUntil([&] { return campo->text() == QStringLiteral("di nuovo"); }));
    EXPECT_EQ(campo->cursorPosition(), campo->text().size());
    EXPECT_TRUE(m_panel->replyTarget().has_value());
    EXPECT_TRUE(veltest::waitUntil([&] { return avviso().startsWith(QStringLiteral("conversations.send_error: ")); }));
}

TEST_F(PannelloChatStudio, RealtimeAndThePollRefreshWhileShownAndStopWhenDisposed)
{
    avvia([](const veltest::SeenRequest&) { return veltest::answer(200, "{}"); }, {.artistId = QStringLiteral("a1")});
    ASSERT_TRUE(veltest::waitUntil([&] { return m_panel->shownRows() >= 1; }));
    const int prima = m_panel->shownRows();
    EXPECT_TRUE(m_panel->isSubscribed());
    m_container->read(vl::wsServiceProvider)->events().emetti(vl::WsEvent{QStringLiteral("chat:message"), Json::object()});
    ASSERT_TRUE(veltest::waitUntil([&] { return m_panel->shownRows() > prima; })) << "an event reloads the thread";
    const int dopoEvento = m_panel->shownRows();
    ASSERT_TRUE(m_poll);
    m_poll();
    ASSERT_TRUE(veltest::waitUntil([&] { return m_panel->shownRows() > dopoEvento; })) << "the poll reloads the thread";
    EXPECT_FALSE(m_pollVivo.expired());
    delete m_panel.data();
    EXPECT_TRUE(m_pollVivo.expired()) << "the poll stops with the panel";
    m_container->read(vl::wsServiceProvider)->events().emetti(vl::WsEvent{QStringLiteral("chat:message"), Json::object()});
    veltest::processPostedEvents();
}

TEST_F(PannelloChatStudio, AcceptingAHandoffIsDisabledWhileItRunsAndCarriesAnIdempotencyKey)
{
    m_righe = Json::parse(R"([{"id":"h/1","sender_type":"admin","media_type":"handoff","created_at":"2025-03-10T09:00:00Z",
        "metadata":{"kind":"client_handoff","snapshot":{"client_name":"Giulia","wa_user_id":"c1"}}}])");
    avvia([](const veltest::SeenRequest&) {
        veltest::FakeAnswer a = veltest::answer(200, R"({"ok":true,"calendar_skipped":true})");
        a.delay = 300ms;
        return a;
    }, {.artistId = QStringLiteral("a1"), .artistPortal = true});
    auto* accetta = veltest::waitForWidget<QPushButton>(m_panel, QStringLiteral("handoff_accetta"),
                                                        [](const QPushButton& b) { return b.isVisible(); });
    ASSERT_NE(accetta, nullptr);
    EXPECT_FALSE(accetta->accessibleName().isEmpty());
    accetta->click();
    EXPECT_FALSE(accetta->isEnabled()) << "disabled while the answer runs";
    ASSERT_TRUE(veltest::waitUntil(
        [&] { return avviso() == QStringLiteral("conversations.studio_handoff_accepted_calendar_conflict"); }));
    const auto post = scritture();
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].target, "/dash/studio/chat/handoff/h%2F1/respond");
    EXPECT_EQ(Json::parse(post[0].body), (Json{{"action", "accept"}}));
    EXPECT_FALSE(post[0].header("Idempotency-Key").empty());
}

TEST_F(PannelloChatStudio, TheStudioSideOnlyPreviewsAndTheConflictsAreNamed)
{
    m_righe = Json::parse(R"([{"id":"h1","sender_type":"admin","media_type":"handoff",
        "metadata":{"kind":"client_handoff","snapshot":{"client_name":"Giulia","wa_user_id":"c1"}}}])");
    avvia([](const veltest::SeenRequest&) { return veltest::answer(200, "{}"); }, {.artistId = QStringLiteral("a1")});
    auto* anteprima = veltest::waitForWidget<QPushButton>(m_panel, QStringLiteral("handoff_anteprima"),
                                                          [](const QPushButton& b) { return b.isVisible(); });
    ASSERT_NE(anteprima, nullptr);
    EXPECT_EQ(m_panel->findChild<QPushButton*>(QStringLiteral("handoff_accetta")), nullptr);
    anteprima->click();
    ASSERT_TRUE(veltest::waitUntil([&] { return !m_andata.isEmpty(); }));
    EXPECT_EQ(m_andata, QStringLiteral("/conversations/c1"));
}

TEST_F(PannelloChatStudio, AVoiceNoteIsSentWithoutReplyKeysAndItsFileGoes)
{
    avvia([](const veltest::SeenRequest&) { return veltest::answer(200, "{}"); }, {.artistId = QStringLiteral("a1")},
          QByteArray("voce"));
    ASSERT_TRUE(veltest::waitUntil([&] { return m_panel->shownRows() >= 1; }));
    m_panel->setReplyTarget(Json{{"id", "m1"}, {"content", "primo"}});
    veltest::waitOrThrow(m_panel->media()->toggleVoiceRecord());
    ASSERT_TRUE(m_panel->media()->recording());
    veltest::waitOrThrow(m_panel->media()->campionaLivello());
    EXPECT_EQ(m_panel->media()->levels(), QList<double>{0.5});
    const QStringList registrati = QDir(cartellaVocaliChatStudio()).entryList(QDir::Files);
    ASSERT_EQ(registrati.size(), 1);
    EXPECT_TRUE(registrati[0].startsWith(QStringLiteral("studio_voice_")));
    veltest::waitOrThrow(m_panel->media()->toggleVoiceRecord());
    ASSERT_EQ(scritture().size(), 1u);
    const Json body = Json::parse(scritture()[0].body);
    EXPECT_EQ(body, (Json{{"artist_id", "a1"}, {"audio_base64", "dm9jZQ=="}, {"mime_type", "audio/mp4"}}));
    EXPECT_TRUE(m_panel->replyTarget().has_value()) << "a voice note leaves the reply target";
    EXPECT_TRUE(QDir(cartellaVocaliChatStudio()).entryList(QDir::Files).isEmpty()) << "deleted after the upload";
}

TEST_F(PannelloChatStudio, EmptyAndOversizedRecordingsAreRefusedAndDeleted)
{
    struct Caso {
        QByteArray contenuto;
        const char* inizio;
    };
    const Caso casi[] = {
        {QByteArray(), "conversations.voice_empty"},
        {QByteArray(kMaxFileChatStudio + 1, 'x'), "conversations.studio_file_troppo_grande"},
    };
    for (const Caso& caso : casi) {
        avvia([](const veltest::SeenRequest&) { return veltest::answer(200, "{}"); }, {.artistId = QStringLiteral("a1")},
              caso.contenuto);
        veltest::waitOrThrow(m_panel->media()->toggleVoiceRecord());
        veltest::waitOrThrow(m_panel->media()->toggleVoiceRecord());
        EXPECT_TRUE(avviso().startsWith(QString::fromLatin1(caso.inizio))) << avviso().toStdString();
        EXPECT_TRUE(scritture().empty());
        EXPECT_TRUE(QDir(cartellaVocaliChatStudio()).entryList(QDir::Files).isEmpty());
        delete m_panel.data();
    }
}

TEST_F(PannelloChatStudio, AMicrophoneRefusedRecordsNothing)
{
    avvia([](const veltest::SeenRequest&) { return veltest::answer(200, "{}"); }, {.artistId = QStringLiteral("a1")},
          QByteArray("x"), false);
    veltest::waitOrThrow(m_panel->media()->toggleVoiceRecord());
    EXPECT_FALSE(m_panel->media()->recording());
    EXPECT_EQ(avviso(), QStringLiteral("conversations.voice_mic_denied"));
}

TEST_F(PannelloChatStudio, APhotoWithoutTypeGoesAsJpegWithTheReplyAndClearsIt)
{
    avvia([](const veltest::SeenRequest&) { return veltest::answer(200, "{}"); }, {.artistId = QStringLiteral("__studio_room__")});
    m_foto = ImmagineScelta{QByteArray("img"), QString()};
    m_panel->setReplyTarget(Json{{"id", 7}, {"content", "q"}});
    veltest::waitOrThrow(m_panel->media()->sendImage());
    ASSERT_EQ(scritture().size(), 1u);
    EXPECT_EQ(scritture()[0].path, "/dash/studio/chat/room/send-media");
    EXPECT_EQ(Json::parse(scritture()[0].body),
              (Json{{"image_base64", "aW1n"}, {"mime_type", "image/jpeg"}, {"reply_to_message_id", 7}, {"reply_to_preview", "q"}}));
    EXPECT_FALSE(m_panel->replyTarget().has_value());
}

TEST(ChatStudioFile, OversizedPhotosAndLeftoverRecordingsAreRefusedAndCleared)
{
    QTemporaryDir cartella;
    const auto prima = vl::cartellaTemporanea;
    vl::cartellaTemporanea = [p = cartella.path()] { return p; };
    const QString grande = cartella.filePath(QStringLiteral("grande.jpg"));
    {
        QFile file(grande);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxFileChatStudio + 1));
    }
    EXPECT_THROW(leggiFotoChatStudio(grande), FileChatStudioTroppoGrande);
    const QString rimasto = percorsoNuovoVocale(1);
    {
        QFile file(rimasto);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QFile::permissions(cartellaVocaliChatStudio()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    dimenticaVocaliChatStudio();
    EXPECT_FALSE(QFile::exists(rimasto)) << "start-up removes what a previous run left";
    vl::cartellaTemporanea = prima;
}

TEST(ChatStudioLivelli, AmplitudeToLevelAndTheLastFortySamples)
{
    EXPECT_DOUBLE_EQ(livelloDaAmpiezza(-72), 0.0);
    EXPECT_DOUBLE_EQ(livelloDaAmpiezza(-30), 0.5);
    EXPECT_DOUBLE_EQ(livelloDaAmpiezza(3), 1.0);
    QList<double> campioni;
    for (int i = 0; i < 50; ++i)
        campioni = conNuovoCampione(campioni, i);
    ASSERT_EQ(campioni.size(), kCampioniLivello);
    EXPECT_EQ(campioni.front(), 10);
    EXPECT_EQ(campioni.back(), 49);
}

} // namespace

} // namespace studio_chat_panel_test
