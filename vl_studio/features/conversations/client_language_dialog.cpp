#include "vl_studio/features/conversations/client_language_dialog.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/conversation_repository.h"
#include "vl_studio/features/conversations/conversation_settings.h"

#include "vl_studio/core/dash_data/dash_data_providers.h"
#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "platform/state/provider_container.h"
#include "platform/ui/modal_layer.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::conversations {

using Json = nlohmann::ordered_json;

namespace {

// The notice colour of a manual language choice: no theme token names a warning yet.
constexpr QRgb kColoreAvviso = 0xFFB26A00;

QString testoLingua(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

void mostraErroreLingua(const PortaAvvisi& avvisi, const std::exception_ptr& errore)
{
    qWarning().noquote() << QStringLiteral("[conversazioni] lingua del cliente non salvata: ") + velplat::exceptionText(errore);
    avvisi.mostra(testoLingua("conversations.send_error") + QStringLiteral(": ") + fraseErrore(errore), {.errore = true});
}

QCoro::Task<> salvaLingua(QPointer<ClientLanguagePanel> pannello, velplat::ProviderContainer* container,
                          std::shared_ptr<ConversationRepository> repository, QString clientId,
                          std::optional<QString> codice, std::function<void(bool)> fine)
{
    const PortaAvvisi avvisi = PortaAvvisi::di(pannello);
    std::exception_ptr errore;
    try {
        co_await repository->setClientLanguage(clientId, codice);
    } catch (...) {
        errore = std::current_exception();
    }
    if (errore) {
        if (pannello) {
            mostraErroreLingua(avvisi, errore);
            fine(false);
        }
        co_return;
    }
    container->readNotifier(clientLangOverridesProvider).clearOverride(clientId);
    container->invalidate(chatConversationsProvider);
    if (!pannello)
        co_return;
    fine(true);
    if (velplat::ModalLayer* livello = velplat::ModalLayer::of(pannello))
        livello->requestClose();
}

} // namespace

const QStringList& ClientLanguagePanel::codici()
{
    static const QStringList tutti = {QStringLiteral("it"), QStringLiteral("en"), QStringLiteral("es"),
                                      QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt")};
    return tutti;
}

ClientLanguagePanel::ClientLanguagePanel(velplat::ProviderContainer& container, QString clientId, QString linguaCrm,
                                         QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_clientId(std::move(clientId))
    , m_linguaCrm(std::move(linguaCrm))
{
    setObjectName(QStringLiteral("conversations_client_language"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(10);

    m_interruttore = new QCheckBox(testoLingua("conversations.auto_translate_toggle"), this);
    m_interruttore->setObjectName(QStringLiteral("conversations_auto_translate"));
    m_interruttore->setAccessibleName(testoLingua("conversations.auto_translate_toggle"));
    m_interruttore->setAccessibleDescription(testoLingua("conversations.auto_translate_toggle_hint"));
    m_interruttore->setIcon(QIcon(velIcon(VelIcone::language, palette().color(QPalette::WindowText), 18)));
    colonna->addWidget(m_interruttore);
    auto* suggerimento = new QLabel(testoLingua("conversations.auto_translate_toggle_hint"), this);
    suggerimento->setWordWrap(true);
    colonna->addWidget(suggerimento);
    connect(m_interruttore, &QCheckBox::clicked, this, [this] {
        m_container.readNotifier(autoTranslateProvider).toggle();
    });

    auto* divisore = new QFrame(this);
    divisore->setFrameShape(QFrame::HLine);
    colonna->addWidget(divisore);

    const QString crm = m_linguaCrm.isEmpty() ? QStringLiteral("—") : nomeLingua(m_linguaCrm);
    auto* rigaCrm = new QLabel(testoLingua("conversations.crm_language") + QStringLiteral(": ") + crm, this);
    rigaCrm->setObjectName(QStringLiteral("conversations_crm_language"));
    colonna->addWidget(rigaCrm);

    m_manuale = new QLabel(testoLingua("conversations.lang_manual_active"), this);
    m_manuale->setObjectName(QStringLiteral("conversations_lang_manual_active"));
    m_manuale->setWordWrap(true);
    m_manuale->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kColoreAvviso).name()));
    colonna->addWidget(m_manuale);

    colonna->addWidget(new QLabel(testoLingua("conversations.pick_target_language"), this));
    auto* chipRiga = new QHBoxLayout;
    chipRiga->setSpacing(6);
    for (const QString& codice : codici()) {
        auto* chip = new QPushButton(nomeLingua(codice), this);
        chip->setObjectName(QStringLiteral("conversations_lang_") + codice);
        chip->setAccessibleName(nomeLingua(codice));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // The chip shows the choice; the choice itself changes only once the server has it.
        connect(chip, &QPushButton::clicked, this, [this, codice] {
            refresh();
            scegli(codice);
        });
        chipRiga->addWidget(chip);
        m_chip.append(chip);
    }
    chipRiga->addStretch(1);
    colonna->addLayout(chipRiga);

    m_usaCrm = new QPushButton(testoLingua("conversations.use_crm_language"), this);
    m_usaCrm->setObjectName(QStringLiteral("conversations_use_crm_language"));
    m_usaCrm->setAccessibleName(testoLingua("conversations.use_crm_language"));
    m_usaCrm->setFlat(true);
    connect(m_usaCrm, &QPushButton::clicked, this, [this] { scegli(std::nullopt); });
    colonna->addWidget(m_usaCrm, 0, Qt::AlignLeft);

    m_suInterruttore = m_container.listen(autoTranslateProvider, [this](const bool*, const bool&) { refresh(); });
    m_suOverride = m_container.listen(clientLangOverridesProvider,
                                      [this](const TestiPerCliente*, const TestiPerCliente&) { refresh(); });
    refresh();
}

void ClientLanguagePanel::refresh()
{
    m_interruttore->setChecked(m_container.read(autoTranslateProvider));
    const QString override = m_container.read(clientLangOverridesProvider).value(m_clientId).trimmed();
    m_manuale->setVisible(!override.isEmpty());
    const QString scelta = (override.isEmpty() ? m_linguaCrm : override).toLower();
    for (QPushButton* chip : std::as_const(m_chip)) {
        chip->setChecked(chip->objectName() == QStringLiteral("conversations_lang_") + scelta);
        chip->setEnabled(!m_inCorso);
    }
    m_usaCrm->setEnabled(!m_inCorso);
}

void ClientLanguagePanel::scegli(std::optional<QString> codice)
{
    if (m_inCorso)
        return;
    m_inCorso = true;
    refresh();
    QPointer<ClientLanguagePanel> io(this);
    std::function<void(bool)> fine = [io](bool) {
        if (!io)
            return;
        io->m_inCorso = false;
        io->refresh();
    };
    velplat::start(salvaLingua(io, &m_container, m_container.read(conversationRepositoryProvider), m_clientId,
                               std::move(codice), std::move(fine)));
}

QString linguaCrmDi(velplat::ProviderContainer& container, const QString& clientId)
{
    const velplat::AsyncValue<Json> elenco = container.read(chatConversationsProvider);
    const std::optional<Json>& righe = elenco.valueOrNull();
    if (!righe || !righe->is_array())
        return {};
    for (const Json& riga : *righe) {
        if (!riga.is_object() || rigaTesto(riga, "wa_user_id") != clientId)
            continue;
        const Json& crm = rigaMappa(riga, "crm_data");
        const QString risposta = rigaTesto(crm, "reply_lang");
        return risposta.isEmpty() ? rigaTesto(crm, "lang") : risposta;
    }
    return {};
}

QString nomeLingua(const QString& codice)
{
    const QString minuscolo = codice.toLower();
    if (ClientLanguagePanel::codici().contains(minuscolo))
        return S::current().t(QStringLiteral("conversations.lingua_") + minuscolo);
    return codice.toUpper();
}

void showClientLanguageDialog(QWidget* context, velplat::ProviderContainer& container, const QString& clientId)
{
    auto* pannello = new ClientLanguagePanel(container, clientId, linguaCrmDi(container, clientId));
    VelContentOpzioni opzioni;
    opzioni.icon = VelIcone::language;
    opzioni.maxWidth = 480;
    velplat::start(showVelContentDialog(context, testoLingua("conversations.set_client_language"), pannello, std::move(opzioni)));
}

} // namespace vl::conversations

#include "moc_client_language_dialog.cpp"
