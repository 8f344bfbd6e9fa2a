#include "tools/gallery/gallery_azioni_conversazione.h"

#include "vl_studio/features/conversations/change_artist_dialog.h"
#include "vl_studio/features/conversations/conversation_avatar.h"

#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace velgallery {

namespace {

using namespace vl::conversations;

QString t(const char* chiave)
{
    return vl::S::current().t(QString::fromLatin1(chiave));
}

QWidget* avatar()
{
    auto* fila = new QWidget;
    auto* riga = new QHBoxLayout(fila);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(12);
    // No picture is fetched here: an address of spaces counts as none.
    riga->addWidget(new ConversationAvatar(QStringLiteral("   "), QStringLiteral("39333"), QStringLiteral("Anna Rossi")));
    riga->addWidget(new ConversationAvatar(std::nullopt, QStringLiteral("39333"), QStringLiteral("Anna Maria Rossi")));
    riga->addWidget(new ConversationAvatar(std::nullopt, QStringLiteral("39333"), QStringLiteral("bea")));
    riga->addWidget(new ConversationAvatar(std::nullopt, QStringLiteral("+39 333 123 4567"), QString()));
    riga->addWidget(new ConversationAvatar(std::nullopt, QStringLiteral("ig_abc"), QString()));
    riga->addWidget(new ConversationAvatar(std::nullopt, QString(), QString()));
    riga->addStretch(1);
    return fila;
}

QWidget* cambiaArtista()
{
    const QList<ArtistaDaScegliere> artisti{{QStringLiteral("dora"), QStringLiteral("Dora Ferri")},
                                            {QStringLiteral("luca"), QStringLiteral("Luca Moretti")}};
    return new vl::VelDialogShell(
        {.title = t("conversations.change_artist"),
         .content = new ChangeArtistPanel(artisti, QStringLiteral("luca")),
         .icon = vl::VelIcone::swapHoriz,
         .actions = {new vl::VelTastoPopup(t("common.cancel"), vl::VelTastoPopup::Tipo::testo),
                     new vl::VelTastoPopup(t("common.confirm"), vl::VelTastoPopup::Tipo::pieno)},
         .maxWidth = 420});
}

QWidget* eliminaCliente()
{
    return new vl::VelDialogShell(
        {.title = t("conversations.delete_conversation"),
         .message = t("privacy.delete_client_confirm"),
         .actions = {new vl::VelTastoPopup(t("common.cancel"), vl::VelTastoPopup::Tipo::testo),
                     new vl::VelTastoPopup(t("common.delete"), vl::VelTastoPopup::Tipo::pieno, vl::kVelRossoDialogo)}});
}

} // namespace

QWidget* azioniConversazione()
{
    auto* pagina = new QWidget;
    auto* colonna = new QVBoxLayout(pagina);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(16);
    colonna->addWidget(avatar());
    colonna->addWidget(cambiaArtista(), 0, Qt::AlignLeft);
    colonna->addWidget(eliminaCliente(), 0, Qt::AlignLeft);
    return pagina;
}

} // namespace velgallery
