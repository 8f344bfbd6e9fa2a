#pragma once
// How the agent editors open: the kit panel with the agent kit's arguments, the editor sheet
// around a form, and the destructive confirmation (clearing a section, deleting an FAQ entry,
// resetting the test chat).
//
//   auto* form = new VelAgentFormField(S::current().t("agent.faq_question"));
//   if (co_await showVelAgentEditorSheet(this, form, VelIcone::edit, title) == true)
//       co_await save(form->text());

#include "vl_studio/shared/kit/vel_panel.h"
#include "vl_studio/shared/agent_kit/vel_agent_editor_shell.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace vl {

// The kit panel at most 560 wide, closed by a click outside, with a drag handle and without
// the safe-area inset.
VelPanelOptions velAgentPanelOptions();

template<typename T>
QCoro::Task<std::optional<T>> showVelAgentPanel(QWidget* context, VelPanelBuilder<T> builder)
{
    const VelPanelOptions options = velAgentPanelOptions();
    QCoro::Task<std::optional<T>> shown = showVelPanel<T>(context, std::move(builder), options);
    std::optional<T> answer = co_await std::move(shown);
    co_return answer;
}

// True for save, false for cancel or the close button, nothing when the panel was dismissed
// otherwise. Takes `content`; stores nothing itself.
QCoro::Task<std::optional<bool>> showVelAgentEditorSheet(QWidget* context, QWidget* content, QString icon,
                                                         QString title, VelAgentEditorShellOpzioni opzioni = {});

// The kit's confirmation, always destructive: true only when confirmed.
QCoro::Task<bool> showVelAgentConfirm(QWidget* context, QString title, QString message, QString confirmLabel);

} // namespace vl
