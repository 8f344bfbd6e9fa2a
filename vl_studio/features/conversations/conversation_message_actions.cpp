#include "vl_studio/features/conversations/conversation_message_actions.h"

#include "vl_studio/features/conversations/conversation_records.h"
#include "vl_studio/features/conversations/conversation_repository.h"

#include "vl_studio/core/errors/errore_leggibile.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"
#include "vl_studio/shared/notices/porta_avvisi.h"

#include "platform/async/exception_text.h"
#include "platform/state/provider_container.h"

#include <QClipboard>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace vl::conversations {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

struct Modifica {
    std::shared_ptr<ConversationRepository> repository;
    QString id;
    QPointer<QPlainTextEdit> campo;
    PortaAvvisi avvisi;
    std::function<void()> onChanged;
    bool inCorso = false;
};

void mostraErrore(const PortaAvvisi& avvisi, const std::exception_ptr& errore)
{
    qWarning().noquote() << QStringLiteral("[conversazioni] azione sul messaggio non riuscita: ") + velplat::exceptionText(errore);
    avvisi.mostra(S::current().t(QStringLiteral("conversations.send_error")) + QStringLiteral(": ") + fraseErrore(errore),
                  {.errore = true});
}

void mostraCopiato(const PortaAvvisi& avvisi)
{
    avvisi.mostra(S::current().t(QStringLiteral("conversations.copied")), {.durata = 1s});
}

// Confirm of the edit dialog: true closes it. Blank text or a save already running keep it
// open; a failed save keeps it open with what was typed.
QCoro::Task<bool> salvaModifica(std::shared_ptr<Modifica> modifica)
{
    if (!modifica->campo || modifica->inCorso)
        co_return false;
    const QString testo = modifica->campo->toPlainText().trimmed();
    if (testo.isEmpty())
        co_return false;
    modifica->inCorso = true;
    std::exception_ptr errore;
    try {
        co_await modifica->repository->editMessage(modifica->id, testo);
    } catch (...) {
        errore = std::current_exception();
    }
    modifica->inCorso = false;
    if (errore) {
        mostraErrore(modifica->avvisi, errore);
        co_return false;
    }
    if (modifica->onChanged)
        modifica->onChanged();
    co_return true;
}

QWidget* campoModifica(const QString& testo, std::shared_ptr<Modifica> modifica)
{
    auto* contenuto = new QWidget;
    auto* colonna = new QVBoxLayout(contenuto);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* campo = new QPlainTextEdit(contenuto);
    campo->setObjectName(QStringLiteral("conversations_edit_field"));
    campo->setAccessibleName(S::current().t(QStringLiteral("conversations.edit_message_title")));
    campo->setPlainText(testo);
    campo->setTabChangesFocus(true);
    // Four lines show; longer texts scroll.
    const int riga = QFontMetrics(campo->font()).lineSpacing();
    campo->setFixedHeight(riga * 4 + 2 * static_cast<int>(campo->document()->documentMargin()) + 2 * campo->frameWidth());
    colonna->addWidget(campo);
    modifica->campo = campo;
    return contenuto;
}

} // namespace

QString ConversationMessageActions::testoDaCopiare(const Json& riga)
{
    const QString originale = rigaTesto(rigaMappa(riga, "metadata"), "original_content");
    return (originale.isEmpty() ? rigaTesto(riga, "content") : originale).trimmed();
}

bool ConversationMessageActions::modificabile(const Json& riga)
{
    const QString id = rigaTesto(riga, "id");
    return !id.isEmpty() && !id.startsWith(QLatin1String("turn_"));
}

QCoro::Task<> ConversationMessageActions::handleStaffAction(QString action, QWidget* bubbleDato, Json riga,
                                                            std::function<void()> onChanged,
                                                            velplat::ProviderContainer& container)
{
    const QPointer<QWidget> bubble(bubbleDato);
    const PortaAvvisi avvisi = PortaAvvisi::di(bubbleDato);
    if (action == QLatin1String("copy")) {
        const QString testo = testoDaCopiare(riga);
        if (testo.isEmpty())
            co_return;
        QGuiApplication::clipboard()->setText(testo);
        if (bubble)
            mostraCopiato(avvisi);
        co_return;
    }
    if (!modificabile(riga))
        co_return;
    const QString id = rigaTesto(riga, "id");
    const std::shared_ptr<ConversationRepository> repository = container.read(conversationRepositoryProvider);
    if (action == QLatin1String("delete")) {
        std::exception_ptr errore;
        try {
            co_await repository->deleteMessage(id);
        } catch (...) {
            errore = std::current_exception();
        }
        if (errore) {
            if (bubble)
                mostraErrore(avvisi, errore);
            co_return;
        }
        if (onChanged)
            onChanged();
        co_return;
    }
    if (action != QLatin1String("edit") || !bubble)
        co_return;
    auto modifica = std::make_shared<Modifica>();
    modifica->repository = repository;
    modifica->id = id;
    modifica->avvisi = avvisi;
    modifica->onChanged = std::move(onChanged);
    // A translated message is edited in the words the studio typed.
    const QString originale = rigaTesto(rigaMappa(riga, "metadata"), "original_content");
    QWidget* contenuto = campoModifica(originale.isEmpty() ? rigaTesto(riga, "content") : originale, modifica);
    VelFormDialogOpzioni opzioni;
    opzioni.confirmLabel = S::current().t(QStringLiteral("common.save"));
    opzioni.icon = VelIcone::edit;
    opzioni.onConfirm = [modifica] { return salvaModifica(modifica); };
    co_await showVelFormDialog(bubble, S::current().t(QStringLiteral("conversations.edit_message_title")), contenuto,
                               std::move(opzioni));
}

} // namespace vl::conversations
