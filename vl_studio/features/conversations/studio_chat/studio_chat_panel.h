#pragma once
// One studio thread on screen and the means to write in it: header, optional search, the rows,
// the reply preview and the composer. It keeps the thread fresh from realtime events (while
// shown), a fallback poll every 60 s while the application is in the foreground, and a refresh
// after each send. One sending flag serialises texts, photos, voice notes and handoff answers.
//
//   auto* panel = new StudioChatPanel(container, {.artistId = id, .showBack = true});

#include "vl_studio/features/conversations/studio_chat/studio_chat_address.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_media.h"

#include <QImage>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace velplat {
class ProviderContainer;
}

namespace vl {
struct WsEvent;
}

namespace vl::conversations {

class StudioChatComposer;
class StudioChatHeader;
class StudioChatRepository;

struct StudioChatPanelDati {
    QString artistId;
    bool artistPortal = false;
    std::optional<QString> hostStudioId;
    QString counterpartyName;
    bool isStudioRoom = false;
    bool showBack = false;
};

// What the panel takes from outside; each has a default when empty.
struct StudioChatServizi {
    ScegliImmagine scegliImmagine;
    // Starts the 60 s foreground poll with `run`; the poll stops when the result is dropped.
    std::function<std::shared_ptr<void>(std::function<void()> run)> avviaSondaggio;
    std::function<qint64()> oraMs;
    // Withdraws the studio chat's notifications and unread count.
    std::function<void()> azzeraNotifiche;
    // Goes to a location, replacing the current page.
    std::function<void(const QString& location)> sostituisci;
};

class StudioChatPanel final : public QWidget {
    Q_OBJECT
public:
    StudioChatPanel(velplat::ProviderContainer& container, StudioChatPanelDati dati, StudioChatServizi servizi = {},
                    QWidget* parent = nullptr);
    ~StudioChatPanel() override;

    const StudioChatAddress& address() const { return m_address; }
    std::shared_ptr<const StudioChatRepository> repository() const;

    bool isSending() const { return m_sending; }
    void setSending(bool sending);
    const std::optional<nlohmann::ordered_json>& replyTarget() const { return m_reply; }
    void setReplyTarget(std::optional<nlohmann::ordered_json> row);
    void clearReplyTarget() { setReplyTarget(std::nullopt); }
    // Throws the thread's message entry away, so it is read again; optionally then scrolls down.
    void refreshMessages(bool scrollToBottom = false);
    void mostraErrore(const QString& testo);
    void mostraAvvisoSemplice(const QString& testo);

    QCoro::Task<> sendText();
    QCoro::Task<> respondHandoff(QString handoffId, QString action);
    QCoro::Task<> openHandoffPreview(nlohmann::ordered_json snapshot, QString handoffId);
    StudioChatMedia* media() const { return m_media; }

    bool isSubscribed() const { return static_cast<bool>(m_socket); }
    bool isPolling() const { return static_cast<bool>(m_sondaggio); }
    int shownRows() const { return m_lastCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onRows();
    void mostraCorpo(QWidget* corpo);
    void costruisciLista(const nlohmann::ordered_json& righe);
    void onWs(const WsEvent& evento);
    void scrollToBottom(bool animated);
    void toggleSearch();
    void aggiornaTitolo();
    void aggiornaComposer();
    QCoro::Task<QImage> caricaImmagine(nlohmann::ordered_json row);

    velplat::ProviderContainer& m_container;
    StudioChatPanelDati m_dati;
    StudioChatServizi m_servizi;
    StudioChatAddress m_address;
    StudioChatHeader* m_header;
    QLineEdit* m_search;
    QVBoxLayout* m_area;
    QWidget* m_corpo = nullptr;
    QScrollArea* m_scroll = nullptr;
    StudioChatComposer* m_composer;
    StudioChatMedia* m_media;
    QObject* m_watchRows = nullptr;
    QObject* m_watchArtists = nullptr;
    std::shared_ptr<void> m_sondaggio;
    QMetaObject::Connection m_socket;
    std::optional<nlohmann::ordered_json> m_reply;
    std::optional<nlohmann::ordered_json> m_artists;
    QString m_query;
    bool m_sending = false;
    bool m_searchOpen = false;
    bool m_atBottom = true;
    int m_lastCount = 0;
};

} // namespace vl::conversations
