#include "vl_studio/features/conversations/studio_chat/studio_chat_page.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_panel.h"

#include "vl_studio/core/api/studio_chat_scope.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/router/app_routes.h"
#include "vel_kit/theme/vel_colors.h"
#include "platform/state/widget_watch.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

QString counterpartyDelThread(const Json* threads, const QString& host, const QString& artistId)
{
    if (!threads || !threads->is_array())
        return artistId;
    for (const Json& thread : *threads) {
        if (!thread.is_object() || rigaTesto(thread, "host_studio_id") != host)
            continue;
        for (const char* chiave : {"counterparty_name", "name"}) {
            const QString nome = rigaTesto(thread, chiave);
            if (!nome.isEmpty())
                return nome;
        }
        return artistId;
    }
    return artistId;
}

StudioChatPage::StudioChatPage(velplat::ProviderContainer& container, QString artistId, std::optional<QString> host,
                               bool artistPortal, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_artistId(std::move(artistId))
    , m_artistPortal(artistPortal)
{
    setObjectName(QStringLiteral("studio_chat_pagina"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool stanza = isStudioRoomId(m_artistId);
    if (!stanza && host && !host->trimmed().isEmpty())
        m_host = host->trimmed();
    if (!m_host) {
        costruisci(QString());
        return;
    }
    // The counterparty's name comes with the host threads; the panel is remade when it changes.
    velplat::watchFromWidget(this, m_container, affiliationStudioChatThreadsProvider,
                             [this](const velplat::AsyncValue<Json>& threads) {
                                 const std::optional<Json>& lista = threads.valueOrNull();
                                 const QString nome = counterpartyDelThread(lista ? &*lista : nullptr, *m_host, m_artistId);
                                 if (!m_panel || nome != m_counterparty)
                                     costruisci(nome);
                             });
}

void StudioChatPage::costruisci(const QString& counterparty)
{
    m_counterparty = counterparty;
    if (m_panel) {
        layout()->removeWidget(m_panel);
        m_panel->deleteLater();
    }
    StudioChatPanelDati dati;
    dati.artistId = m_artistId;
    dati.artistPortal = m_artistPortal;
    dati.hostStudioId = m_host;
    dati.counterpartyName = counterparty;
    dati.isStudioRoom = isStudioRoomId(m_artistId);
    dati.showBack = true;
    m_panel = new StudioChatPanel(m_container, std::move(dati), {}, this);
    layout()->addWidget(m_panel);
}

void StudioChatPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velBackground(this)));
}

void registraPaginaChatStudio(velplat::ProviderContainer& container)
{
    velplat::ProviderContainer* c = &container;
    const auto pagina = [c](bool portale) {
        return [c, portale](const QString&, const velplat::RouteState& state) -> QWidget* {
            std::optional<QString> host;
            if (state.queryParameters.contains(QStringLiteral("host")))
                host = state.queryParameters.value(QStringLiteral("host"));
            return new StudioChatPage(*c, state.pathParameters.value(QStringLiteral("artistId")), host, portale);
        };
    };
    registraPagina(QStringLiteral("conversationsStudio"), pagina(false));
    registraPagina(QStringLiteral("artistStudioChat"), pagina(true));
}

} // namespace vl::conversations
