#include "vl_studio/shared/agent_kit/vel_agent_faq_card.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/agent_kit/agente_kit_parti.h"
#include "vl_studio/shared/kit/vel_action_button.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vl {

namespace {

QRgb faqCardBorder(const VelThemeData& theme)
{
    return withOpacity(velBorder(theme), 0.55);
}

} // namespace

VelAgentFaqCard::VelAgentFaqCard(const QString& question, const QString& answer, std::function<void()> onEdit,
                                 std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vel_agent_faq"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    auto* frame = new VelAgentCornice(velAgentDa(velSurfaceVariant), faqCardBorder, 10, VelAgentCornice::Bordo::tutto, this);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 12, 12, 8);
    column->setSpacing(6);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // No question-and-answer icon ships with the studio: the chat bubble stands in.
    row->addWidget(new VelAgentBadge(28, 8, [](const VelThemeData&) { return withOpacity(kVelBlu, 0.12); },
                                     VelIcone::chatBubble, 14, [](const VelThemeData&) { return kVelBlu; }, frame),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* questionText = new VelTesto(question, {13, 600}, velTextPrimary, frame);
    questionText->setObjectName(QStringLiteral("vel_agent_faq_domanda"));
    texts->addWidget(questionText);
    if (!answer.isEmpty()) {
        auto* answerText = new VelTesto(answer, {12, 400, 0, 1.4}, velTextSecondary, frame);
        answerText->setObjectName(QStringLiteral("vel_agent_faq_risposta"));
        answerText->setMaxLines(3);
        texts->addWidget(answerText);
    }
    row->addLayout(texts, 1);
    column->addLayout(row);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(4);
    actions->addStretch(1);
    auto* edit = new VelActionButton(vl::t("common.edit"), VelIcone::edit, frame);
    edit->setObjectName(QStringLiteral("vel_agent_faq_modifica"));
    // No bin icon ships with the studio: the cross stands in, red like every delete.
    auto* remove = new VelActionButton(vl::t("common.delete"), VelIcone::close, frame);
    remove->setObjectName(QStringLiteral("vel_agent_faq_elimina"));
    remove->setColor(kVelRosso);
    actions->addWidget(edit);
    actions->addWidget(remove);
    column->addLayout(actions);
    connect(edit, &QAbstractButton::clicked, this, [onEdit = std::move(onEdit)] {
        if (onEdit)
            onEdit();
    });
    connect(remove, &QAbstractButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete)
            onDelete();
    });
}

} // namespace vl

#include "moc_vel_agent_faq_card.cpp"
