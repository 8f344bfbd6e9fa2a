#pragma once
// The full-screen page of one studio thread, for "/conversations/studio/<artist>" and, in the
// artist portal, "/artist/studio/<artist>" (query "host": the host studio of a guest thread).

#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>

namespace velplat {
class ProviderContainer;
}

namespace vl::conversations {

class StudioChatPanel;

// The counterparty of a host-studio thread: the thread of that host's counterparty_name, else
// name, else the artist id; the artist id when no thread matches.
QString counterpartyDelThread(const nlohmann::ordered_json* threads, const QString& host, const QString& artistId);

class StudioChatPage final : public QWidget {
    Q_OBJECT
public:
    StudioChatPage(velplat::ProviderContainer& container, QString artistId, std::optional<QString> host,
                   bool artistPortal, QWidget* parent = nullptr);

    StudioChatPanel* panel() const { return m_panel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void costruisci(const QString& counterparty);

    velplat::ProviderContainer& m_container;
    QString m_artistId;
    std::optional<QString> m_host;
    bool m_artistPortal;
    StudioChatPanel* m_panel = nullptr;
    QString m_counterparty;
};

// Registers the page for the routes "conversationsStudio" and "artistStudioChat".
void registraPaginaChatStudio(velplat::ProviderContainer& container);

} // namespace vl::conversations
