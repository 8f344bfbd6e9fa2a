#include "vl_studio/app/instradatore_tocchi.h"

#include "vl_studio/app/azione_del_tocco.h"
#include "vl_studio/core/services/segnale_tocco.h"
#include "vl_studio/features/conversations/conversation_routes.h"

#include "platform/async/zone_handler.h"
#include "platform/routing/router.h"
#include "platform/ui/after_frame.h"

#include <QWidget>

using namespace vl::conversations;

namespace vl {

InstradatoreTocchi::InstradatoreTocchi(QWidget* radice, SegnaleTocco* segnale,
                                       DipendenzeTocchi dipendenze, QObject* parent)
    : QObject(parent)
    , m_radice(radice)
    , m_segnale(segnale)
    , m_dip(std::move(dipendenze))
{
    if (m_segnale)
        connect(m_segnale, &SegnaleTocco::changed, this, &InstradatoreTocchi::onNotificationTap);
}

void InstradatoreTocchi::onNotificationTap()
{
    if (!m_segnale || !m_segnale->value() || m_segnale->value()->isEmpty())
        return;
    const QString payload = *m_segnale->value();
    m_segnale->setValue(std::nullopt);
    if (!m_tempoTocco.isValid())
        m_tempoTocco.start();
    const bool pronto = m_dip.prontoPerIlTocco && m_dip.prontoPerIlTocco();
    if (const auto subito = m_inAttesa.ricevi(payload, pronto))
        apriTocco(*subito);
}

void InstradatoreTocchi::apriToccoInAttesa()
{
    if (!m_dip.prontoPerIlTocco || !m_dip.prontoPerIlTocco())
        return;
    if (const auto payload = m_inAttesa.alPronto())
        apriTocco(*payload);
}

void InstradatoreTocchi::apriTocco(const QString& payload)
{
    // Never change the router inside the listener that received the tap.
    QPointer<InstradatoreTocchi> self(this);
    velplat::afterFrame(m_radice, [self, payload] {
        if (self && self->m_radice)
            self->esegui(payload);
    });
}

void InstradatoreTocchi::esegui(const QString& payload)
{
    const AzioneDelTocco azione = azioneDelTocco(payload);
    if (azione.misuraSubito)
        misuraTocco();
    switch (azione.tipo) {
    case AzioneDelTocco::Tipo::nulla:
        return;
    case AzioneDelTocco::Tipo::vai:
        vai(azione.luogo);
        return;
    case AzioneDelTocco::Tipo::chatStudio:
        if (m_dip.schedaConversazioni)
            m_dip.schedaConversazioni(kSchedaChatStudio);
        vai(azione.luogo);
        return;
    case AzioneDelTocco::Tipo::chiamataWa:
        if (m_dip.chiamataWaDaAprire)
            m_dip.chiamataWaDaAprire(azione.idChiamata);
        return;
    case AzioneDelTocco::Tipo::apriChat:
        velplat::start(apriChatDaRiferimento(azione.riferimento, azione.hostStudioId));
        return;
    case AzioneDelTocco::Tipo::richiama:
        velplat::start(richiama(azione.riferimento, azione.hostStudioId));
        return;
    }
}

QCoro::Task<std::optional<QString>> InstradatoreTocchi::apriChatDaRiferimento(
    QString riferimento, std::optional<QString> host)
{
    QPointer<InstradatoreTocchi> self(this);
    const std::optional<QString> waUserId = co_await risolviRiferimentoChat(riferimento, m_dip.post, host);
    if (!self || !self->m_radice)
        co_return std::nullopt;
    if (!waUserId) {
        vai(QStringLiteral("/conversations"));
        misuraTocco();
        co_return std::nullopt;
    }
    if (m_dip.imparaIndirizzo) {
        nlohmann::ordered_json indirizzo = {{"wa_user_id", waUserId->toStdString()},
                                            {"client_ref", riferimento.toStdString()}};
        if (host)
            indirizzo["host_studio_id"] = host->toStdString();
        m_dip.imparaIndirizzo(indirizzo);
    }
    vai(clientConversationRoute(*waUserId, false, host.value_or(QString())));
    misuraTocco();
    std::optional<QString> result = waUserId;
    co_return result;
}

QCoro::Task<> InstradatoreTocchi::richiama(QString riferimento, std::optional<QString> host)
{
    QPointer<InstradatoreTocchi> self(this);
    const std::optional<QString> waUserId = co_await apriChatDaRiferimento(riferimento, host);
    if (!self || !self->m_radice || !waUserId || waUserId->isEmpty())
        co_return;
    const QString id = *waUserId;
    velplat::afterFrame(m_radice, [self, id] {
        // Without a navigator the chat stays open without the sheet.
        if (self && self->m_dip.apriFoglioChiamata)
            self->m_dip.apriFoglioChiamata(id);
    });
}

void InstradatoreTocchi::vai(const QString& luogo)
{
    if (velplat::Router* router = m_dip.router ? m_dip.router() : nullptr)
        router->go(luogo);
}

void InstradatoreTocchi::misuraTocco()
{
    if (!m_tempoTocco.isValid())
        return;
    const std::chrono::milliseconds trascorso(m_tempoTocco.elapsed());
    m_tempoTocco.invalidate();
    if (m_dip.misura)
        m_dip.misura(trascorso);
}

} // namespace vl

#include "moc_instradatore_tocchi.cpp"
