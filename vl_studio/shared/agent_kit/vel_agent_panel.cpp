#include "vl_studio/shared/agent_kit/vel_agent_panel.h"

#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include <QPointer>

namespace vl {

VelPanelOptions velAgentPanelOptions()
{
    VelPanelOptions options;
    options.barrierDismissible = true;
    options.maxWidth = 560;
    options.showDragHandle = true;
    options.useSafeArea = false;
    return options;
}

QCoro::Task<std::optional<bool>> showVelAgentEditorSheet(QWidget* context, QWidget* content, QString icon,
                                                         QString title, VelAgentEditorShellOpzioni opzioni)
{
    // The builder runs once; the content is handed to the shell there.
    QPointer<QWidget> guarded(content);
    VelPanelBuilder<bool> builder = [guarded, icon, title, opzioni](velplat::ModalController<bool>& panel) {
        auto* shell = new VelAgentEditorShell(title, guarded.data(), icon, opzioni);
        QObject::connect(shell, &VelAgentEditorShell::finito, shell, [&panel](bool saved) { panel.close(saved); });
        return static_cast<QWidget*>(shell);
    };
    QCoro::Task<std::optional<bool>> shown = showVelAgentPanel<bool>(context, std::move(builder));
    std::optional<bool> answer = co_await std::move(shown);
    co_return answer;
}

QCoro::Task<bool> showVelAgentConfirm(QWidget* context, QString title, QString message, QString confirmLabel)
{
    VelConfirmOpzioni opzioni;
    opzioni.confirmLabel = std::move(confirmLabel);
    opzioni.destructive = true;
    QCoro::Task<bool> asked = showVelConfirm(context, std::move(title), std::move(message), std::move(opzioni));
    const bool confirmed = co_await std::move(asked);
    co_return confirmed;
}

} // namespace vl
