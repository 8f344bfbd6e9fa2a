#include "tools/gallery/gallery_conversazioni.h"

#include "vl_studio/features/conversations/conversation_composer_field.h"
#include "vl_studio/features/conversations/conversation_emoji_bar.h"
#include "vl_studio/features/conversations/conversations_empty_detail.h"
#include "vl_studio/features/conversations/segno_dal_sito.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_colors.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace velgallery {

using namespace vl::conversations;

QWidget* conversazioni()
{
    auto* pagina = new QWidget;
    auto* colonna = new QVBoxLayout(pagina);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(12);

    auto* barra = new ConversationEmojiBar;
    auto* allega = new QToolButton;
    allega->setObjectName(QStringLiteral("g_allega"));
    allega->setAutoRaise(true);
    const vl::S testi = vl::S::current();
    allega->setAccessibleName(testi.t(QStringLiteral("conversations.studio_attach_photo")));
    allega->setIcon(QIcon(vl::velIcon(vl::VelIcone::image, QColor::fromRgba(vl::velTextSecondary(pagina)), 22)));
    auto* campo = new ConversationComposerField(testi.t(QStringLiteral("conversations.type_message")), allega);
    campo->setText(QStringLiteral("Ciao! Ci vediamo giovedì alle 15"));
    campo->setEmojiBarOpen(true);
    campo->setSendAction([campo] { campo->setText({}); });
    QObject::connect(campo, &ConversationComposerField::emojiBarToggleRequested, barra, [campo, barra] {
        const bool aperta = !barra->isVisible();
        barra->setVisible(aperta);
        campo->setEmojiBarOpen(aperta);
    });
    QObject::connect(barra, &ConversationEmojiBar::picked, campo, &ConversationComposerField::insertAtCaret);
    colonna->addWidget(barra);
    colonna->addWidget(campo);

    auto* inattivo = new ConversationComposerField(testi.t(QStringLiteral("conversations.type_message")));
    inattivo->setEnabled(false);
    colonna->addWidget(inattivo);

    colonna->addWidget(new SegnoDalSito, 0, Qt::AlignLeft);

    auto* vuoto = new ConversationsEmptyDetail;
    vuoto->setMinimumHeight(380);
    colonna->addWidget(vuoto);
    return pagina;
}

} // namespace velgallery
