#include "vl_studio/features/conversations/studio_chat/studio_chat_panel.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/conversation_routes.h"
#include "vl_studio/features/conversations/stato_lettura.h"
#include "vl_studio/features/conversations/studio_chat/handoff_card.h"
#include "vl_studio/features/conversations/studio_chat/invio_chat_studio.h"
#include "vl_studio/features/conversations/studio_chat/registratore_vocale.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_composer.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_header.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_immagine.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_repository.h"
#include "vl_studio/features/conversations/studio_chat/studio_chat_righe.h"
#include "vl_studio/features/conversations/studio_chat/studio_message_bubble.h"

#include "vl_studio/core/affiliations/affiliazioni_invalidazione.h"
#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/errors/errore_leggibile.h"
#include "vl_studio/core/notifications/notification_service.h"
#include "vl_studio/core/realtime/realtime_providers.h"
#include "vl_studio/core/realtime/sondaggio_di_riserva.h"
#include "vl_studio/core/realtime/ws_service.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"
#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"
#include "vl_studio/shared/errors/pannello_errore.h"
#include "vl_studio/shared/navigation/azioni_ritorno.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "platform/async/zone_handler.h"
#include "platform/routing/router.h"
#include "platform/state/widget_watch.h"
#include "platform/ui/motion.h"

#include <QDebug>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vl::conversations {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr int kVicinoAllaFine = 120;

QString t_panel(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

StudioChatServizi completa(StudioChatServizi servizi, QWidget* panel)
{
    if (!servizi.scegliImmagine)
        servizi.scegliImmagine = &scegliImmagineDalSistema;
    if (!servizi.avviaSondaggio) {
        servizi.avviaSondaggio = [](std::function<void()> run) -> std::shared_ptr<void> {
            return std::make_shared<SondaggioDiRiserva>(60s, std::move(run));
        };
    }
    if (!servizi.oraMs)
        servizi.oraMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (!servizi.azzeraNotifiche) {
        servizi.azzeraNotifiche = [] {
            velplat::start(NotificationService::instance().cancelChatNotifications(QStringLiteral("studio:elenco")));
        };
    }
    if (!servizi.sostituisci) {
        QPointer<QWidget> guardia(panel);
        servizi.sostituisci = [guardia](const QString& location) {
            if (velplat::Router* router = guardia ? routerDi(guardia) : nullptr)
                router->replace(location);
        };
    }
    return servizi;
}

} // namespace

StudioChatPanel::StudioChatPanel(velplat::ProviderContainer& container, StudioChatPanelDati dati,
                                 StudioChatServizi servizi, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_dati(std::move(dati))
    , m_servizi(completa(std::move(servizi), this))
{
    setObjectName(QStringLiteral("studio_chat_pannello"));
    m_address.artistId = m_dati.artistId;
    m_address.room = m_dati.isStudioRoom;
    m_address.artistPortal = m_dati.artistPortal;
    if (!m_address.isRoom())
        m_address.hostStudioId = m_dati.hostStudioId;

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    StudioChatHeaderDati testata;
    if (m_address.isRoom())
        testata.subtitle = t_panel("conversations.studio_room_subtitle");
    else
        testata.subtitle = m_address.host().isEmpty() ? t_panel("conversations.studio_chat_subtitle")
                                                      : t_panel("conversations.studio_host_chat_subtitle");
    testata.avatarKey = m_address.isRoom() ? kStudioRoomId : m_address.artist();
    testata.onSearch = [this] { toggleSearch(); };
    testata.onRefresh = [this] { refreshMessages(); };
    if (m_dati.showBack) {
        const bool portale = m_dati.artistPortal;
        testata.onBack = [this, portale] {
            tornaIndietro(this, portale ? QStringLiteral("/artist") : QStringLiteral("/conversations"));
        };
    }
    m_header = new StudioChatHeader(std::move(testata), this);
    colonna->addWidget(m_header);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("studio_chat_campo_cerca"));
    m_search->setPlaceholderText(t_panel("conversations.studio_search_hint"));
    m_search->setAccessibleName(t_panel("conversations.studio_search_hint"));
    m_search->hide();
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& testo) {
        m_query = testo.trimmed().toLower();
        onRows();
    });
    auto* margineCerca = new QVBoxLayout;
    margineCerca->setContentsMargins(12, 8, 12, 0);
    margineCerca->addWidget(m_search);
    colonna->addLayout(margineCerca);

    m_area = new QVBoxLayout;
    m_area->setContentsMargins(0, 0, 0, 0);
    colonna->addLayout(m_area, 1);

    const bool ospite = !m_address.isRoom() && !m_address.host().isEmpty();
    m_composer = new StudioChatComposer(!m_address.isRoom() && !ospite ? t_panel("conversations.studio_type_message")
                                                                      : t_panel("conversations.type_message"),
                                        this);
    colonna->addWidget(m_composer);
    connect(m_composer, &StudioChatComposer::sendRequested, this, [this] { velplat::start(sendText()); });
    connect(m_composer, &StudioChatComposer::attachRequested, this, [this] { velplat::start(m_media->sendImage()); });
    connect(m_composer, &StudioChatComposer::microphoneRequested, this,
            [this] { velplat::start(m_media->toggleVoiceRecord()); });
    connect(m_composer, &StudioChatComposer::replyCancelled, this, [this] { clearReplyTarget(); });

    const FabbricaRegistratore fabbrica = m_container.read(fabbricaRegistratoreProvider);
    m_media = new StudioChatMedia(this, fabbrica ? fabbrica() : nullptr, m_servizi.scegliImmagine, m_servizi.oraMs);
    connect(m_media, &StudioChatMedia::statoCambiato, this, [this] { aggiornaComposer(); });

    if (!m_dati.artistPortal) {
        m_watchArtists = velplat::watchFromWidget(this, m_container, artistsProvider,
                                                  [this](const velplat::AsyncValue<Json>& artisti) {
                                                      m_artists = artisti.valueOrNull();
                                                      aggiornaTitolo();
                                                      if (m_address.isRoom() && m_scroll)
                                                          onRows();
                                                  });
    }
    aggiornaTitolo();
    const ChiaveRigheChatStudio chiave{m_address.providerKey(), m_address.convRef(), m_dati.artistPortal};
    m_watchRows = velplat::watchFromWidget(this, m_container, righeChatStudioProvider(chiave),
                                           [this](const velplat::AsyncValue<Json>&) { onRows(); });
    new VelThemeLink(this, [this] { onRows(); });

    // Opening the thread reads the studio chat: its notifications and unread mark go.
    m_servizi.azzeraNotifiche();
    m_container.readNotifier(studioNonLettiProvider).letto(m_address.isRoom() ? kStudioRoomId : m_address.artist());
    QPointer<StudioChatPanel> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->refreshMessages();
    });
    m_sondaggio = m_servizi.avviaSondaggio([self] {
        if (self)
            self->refreshMessages();
    });
    const std::shared_ptr<WsService> socket = m_container.read(wsServiceProvider);
    if (socket)
        m_socket = connect(&socket->events(), &WsEventStream::evento, this, [this](const WsEvent& e) { onWs(e); });
}

StudioChatPanel::~StudioChatPanel()
{
    QObject::disconnect(m_socket);
    m_socket = {};
    m_sondaggio.reset();
    if (m_media)
        m_media->chiudi();
}

std::shared_ptr<const StudioChatRepository> StudioChatPanel::repository() const
{
    return m_container.read(studioChatRepositoryProvider);
}

void StudioChatPanel::setSending(bool sending)
{
    m_sending = sending;
    aggiornaComposer();
    for (HandoffCard* card : findChildren<HandoffCard*>())
        card->setSending(sending);
}

void StudioChatPanel::setReplyTarget(std::optional<Json> row)
{
    m_reply = std::move(row);
    m_composer->setReplyTarget(m_reply);
}

void StudioChatPanel::refreshMessages(bool scrollToBottomDopo)
{
    invalidaMessaggiChatStudio(m_container, m_address.providerKey(), m_dati.artistPortal);
    if (scrollToBottomDopo) {
        QPointer<StudioChatPanel> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->scrollToBottom(true);
        });
    }
}

void StudioChatPanel::mostraErrore(const QString& testo)
{
    mostraAvviso(this, testo, {.errore = true});
}

void StudioChatPanel::mostraAvvisoSemplice(const QString& testo)
{
    mostraAvviso(this, testo);
}

void StudioChatPanel::aggiornaComposer()
{
    m_composer->setSending(m_sending);
    m_composer->setRecording(m_media->recording(), m_media->levels());
}

void StudioChatPanel::aggiornaTitolo()
{
    QString titolo;
    if (m_address.isRoom())
        titolo = t_panel("conversations.studio_room_title");
    else if (m_dati.artistPortal)
        titolo = m_dati.counterpartyName.isEmpty() ? t_panel("artist_portal.studio_chat") : m_dati.counterpartyName;
    else
        titolo = studioArtistTitle(m_address.artistId, m_artists ? &*m_artists : nullptr);
    m_header->setTitle(titolo);
}

void StudioChatPanel::toggleSearch()
{
    m_searchOpen = !m_searchOpen;
    m_header->setSearchOpen(m_searchOpen);
    m_search->setVisible(m_searchOpen);
    if (m_searchOpen) {
        m_search->setFocus();
    } else {
        m_search->clear();
        m_query.clear();
        onRows();
    }
}

void StudioChatPanel::mostraCorpo(QWidget* corpo)
{
    if (m_corpo == corpo)
        return;
    if (m_corpo) {
        m_area->removeWidget(m_corpo);
        m_corpo->deleteLater();
    }
    m_corpo = corpo;
    m_scroll = qobject_cast<QScrollArea*>(corpo);
    m_area->addWidget(corpo, 1);
}

void StudioChatPanel::onRows()
{
    const ChiaveRigheChatStudio chiave{m_address.providerKey(), m_address.convRef(), m_dati.artistPortal};
    const velplat::AsyncValue<Json> righe = m_container.read(righeChatStudioProvider(chiave));
    if (righe.hasValue()) {
        costruisciLista(*righe.valueOrNull());
        return;
    }
    if (righe.hasError()) {
        auto* errore = new PannelloErrore(righe.error(), t_panel("nav.conversations"), {}, this);
        errore->setObjectName(QStringLiteral("studio_chat_errore"));
        mostraCorpo(errore);
        return;
    }
    if (!m_corpo) {
        auto* sagome = new VelSagome(4, false, this);
        sagome->setObjectName(QStringLiteral("studio_chat_sagome"));
        mostraCorpo(sagome);
    }
}

void StudioChatPanel::costruisciLista(const Json& tutte)
{
    Json tenute = Json::array();
    for (const Json& riga : tutte) {
        if (studioMessageMatchesSearch(riga, m_query))
            tenute.push_back(riga);
    }
    const int prima = m_lastCount;
    const int ora = static_cast<int>(tenute.size());
    m_lastCount = ora;
    if (tenute.empty()) {
        VelStatoVuotoDati vuoto;
        vuoto.compatto = true;
        if (m_query.isEmpty()) {
            vuoto.icona = QStringLiteral("chat_bubble");
            vuoto.titolo = t_panel("conversations.studio_vuota_titolo");
            vuoto.testo = t_panel("conversations.studio_vuota_testo");
        } else {
            vuoto.icona = QStringLiteral("search_off");
            vuoto.titolo = t_panel("conversations.no_search_results");
        }
        auto* stato = new VelStatoVuoto(std::move(vuoto), this);
        stato->setObjectName(QStringLiteral("studio_chat_vuota"));
        mostraCorpo(stato);
        return;
    }
    QScrollArea* scroll = m_scroll;
    int posizione = -1;
    if (!scroll) {
        scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("studio_chat_lista"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setStyleSheet(QStringLiteral("QScrollArea, #studio_chat_righe { background: transparent; }"));
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, scroll](int valore) {
            m_atBottom = valore >= scroll->verticalScrollBar()->maximum() - kVicinoAllaFine;
        });
        mostraCorpo(scroll);
    } else {
        posizione = scroll->verticalScrollBar()->value();
    }
    auto* interno = new QWidget;
    interno->setObjectName(QStringLiteral("studio_chat_righe"));
    interno->setAutoFillBackground(false);
    auto* lista = new QVBoxLayout(interno);
    lista->setContentsMargins(12, 12, 12, 8);
    lista->setSpacing(0);
    const int larghezza = std::max(240, int((width() > 0 ? width() : 800) * 0.78));
    const bool stanza = m_address.isRoom();
    const bool risponde = !stanza && (m_dati.artistPortal || !m_address.host().isEmpty());
    const QDate oggi = QDate::currentDate();
    const QString lingua = S::current().language();
    QPointer<StudioChatPanel> self(this);
    for (size_t i = 0; i < tenute.size(); ++i) {
        const Json& riga = tenute[i];
        if (i == 0 || studioChatIsDifferentDay(tenute[i - 1], riga)) {
            const QString giorno = studioChatDateLabel(riga, oggi, lingua);
            if (!giorno.isEmpty()) {
                auto* separatore = new QLabel(giorno, interno);
                separatore->setObjectName(QStringLiteral("studio_chat_giorno"));
                separatore->setAlignment(Qt::AlignCenter);
                separatore->setContentsMargins(0, 10, 0, 10);
                separatore->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 500; color: %1;")
                                              .arg(QColor::fromRgba(velTextMuted(this)).name()));
                lista->addWidget(separatore);
            }
        }
        StudioBubbleDati dati;
        dati.message = riga;
        dati.mine = stanza ? rigaTesto(riga, "sender_type") == QStringLiteral("admin") : studioChatMessageIsMine(m_address, riga);
        const QString chiave = studioSenderKey(riga);
        if (!stanza || rigaTesto(riga, "sender_type") == QStringLiteral("admin")) {
            dati.accentColor = studioPurple();
        } else {
            dati.accentColor = studioRoomColorFor(chiave);
            if (!dati.mine)
                dati.senderLabel = resolveArtistLabel(chiave, m_artists ? &*m_artists : nullptr);
        }
        dati.artistPortal = m_dati.artistPortal;
        dati.hostStudioId = m_address.host();
        dati.canRespondHandoff = risponde;
        if (!stanza) {
            dati.onRespondHandoff = [self](const QString& id, const QString& azione) {
                if (self)
                    velplat::start(self->respondHandoff(id, azione));
            };
            dati.onOpenHandoffPreview = [self](const Json& snapshot, const QString& id) {
                if (self)
                    velplat::start(self->openHandoffPreview(snapshot, id));
            };
        }
        dati.onChanged = [self] {
            if (self)
                self->refreshMessages();
        };
        dati.loadImage = [self](Json row) -> QCoro::Task<QImage> {
            if (!self)
                return []() -> QCoro::Task<QImage> { co_return QImage(); }();
            return self->caricaImmagine(std::move(row));
        };
        dati.onReply = [self](const Json& row) {
            if (self)
                self->setReplyTarget(row);
        };
        dati.maxWidth = larghezza;
        QWidget* bolla = creaStudioMessageBubble(std::move(dati), interno);
        if (auto* card = qobject_cast<HandoffCard*>(bolla))
            card->setSending(m_sending);
        lista->addWidget(bolla);
    }
    lista->addStretch(1);
    scroll->setWidget(interno);
    if (posizione >= 0)
        scroll->verticalScrollBar()->setValue(posizione);
    if (ora > prima && (m_atBottom || prima == 0)) {
        const bool animata = prima > 0;
        QTimer::singleShot(0, this, [self, animata] {
            if (self)
                self->scrollToBottom(animata);
        });
    }
}

void StudioChatPanel::scrollToBottom(bool animated)
{
    if (!m_scroll)
        return;
    QScrollBar* barra = m_scroll->verticalScrollBar();
    if (!animated || velplat::Motion::reducedMotion()) {
        barra->setValue(barra->maximum());
        return;
    }
    auto* animazione = new QPropertyAnimation(barra, "value", barra);
    animazione->setDuration(150);
    animazione->setEasingCurve(QEasingCurve::OutCubic);
    animazione->setEndValue(barra->maximum());
    animazione->start(QAbstractAnimation::DeleteWhenStopped);
}

void StudioChatPanel::onWs(const WsEvent& evento)
{
    if (eventoRinfrescaChatStudio(evento.type))
        refreshMessages();
}

QCoro::Task<> StudioChatPanel::sendText()
{
    const QString testo = m_composer->text().trimmed();
    if (testo.isEmpty() || m_sending)
        co_return;
    QPointer<StudioChatPanel> self(this);
    setSending(true);
    m_composer->setText(QString());
    const std::optional<Json> risposta = m_reply;
    const Json body = m_address.textBody(testo, risposta ? &*risposta : nullptr);
    Json sigillato = Json::object();
    sigillato["text"] = testo.toStdString();
    const std::shared_ptr<const InvioChatStudio> invio = m_container.read(invioChatStudioProvider);
    std::exception_ptr fallimento;
    try {
        co_await invio->manda(std::move(sigillato), m_address.convRef(), body, m_address.sendPath());
    } catch (...) {
        fallimento = std::current_exception();
    }
    if (!self)
        co_return;
    if (fallimento) {
        m_composer->setText(testo);
        mostraErrore(t_panel("conversations.send_error") + QStringLiteral(": ") + fraseErrore(fallimento));
    } else {
        clearReplyTarget();
        refreshMessages(true);
    }
    setSending(false);
}

QCoro::Task<> StudioChatPanel::respondHandoff(QString handoffId, QString action)
{
    if (m_sending || handoffId.trimmed().isEmpty())
        co_return;
    QPointer<StudioChatPanel> self(this);
    setSending(true);
    const std::shared_ptr<const StudioChatRepository> repo = repository();
    velplat::ProviderContainer* container = &m_container;
    std::exception_ptr fallimento;
    Json risposta;
    try {
        risposta = co_await repo->respondHandoff(handoffId, action, m_address.host());
    } catch (...) {
        fallimento = std::current_exception();
    }
    if (!fallimento) {
        invalidaMessaggiChatStudio(*container, m_address.providerKey(), m_dati.artistPortal);
        invalidateRelayChatListProviders(*container);
    }
    if (!self)
        co_return;
    if (fallimento) {
        bool giaRisolto = false;
        const QString testo = handoffRespondErrorText(fallimento, &giaRisolto);
        if (giaRisolto)
            refreshMessages();
        mostraErrore(testo);
    } else if (action == QStringLiteral("accept")) {
        if (rigaFlag(risposta, "calendar_skipped"))
            mostraErrore(t_panel("conversations.studio_handoff_accepted_calendar_conflict"));
        else
            mostraAvvisoSemplice(t_panel("conversations.studio_handoff_accepted"));
    }
    setSending(false);
}

QCoro::Task<> StudioChatPanel::openHandoffPreview(Json snapshot, QString handoffId)
{
    const QString cliente = rigaTesto(snapshot, "wa_user_id").trimmed();
    if (cliente.isEmpty())
        co_return;
    QPointer<StudioChatPanel> self(this);
    const std::shared_ptr<const StudioChatRepository> repo = repository();
    const QString host = m_address.host();
    try {
        co_await repo->previewHandoff(handoffId, host);
    } catch (const std::exception& errore) {
        qInfo().noquote() << "[chat_studio] anteprima passaggio non letta:" << QString::fromUtf8(errore.what());
    }
    if (!self)
        co_return;
    m_servizi.sostituisci(clientConversationRoute(cliente, m_dati.artistPortal, host));
}

void StudioChatPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(velBackground(this)));
}

QCoro::Task<QImage> StudioChatPanel::caricaImmagine(Json row)
{
    return immagineDiRigaChatStudio(m_container, std::move(row));
}

} // namespace vl::conversations
