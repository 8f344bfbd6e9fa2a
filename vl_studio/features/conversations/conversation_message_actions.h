#pragma once
// The staff actions of one message bubble: "copy" (the untranslated text when there is one, to
// the system clipboard), "edit" (a form dialog, saved through the repository) and "delete".
// Messages without an id or whose id begins with "turn_" can only be copied.
//
//   co_await ConversationMessageActions::handleStaffAction(QStringLiteral("edit"), bolla, riga, aggiorna, container);

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace velplat {
class ProviderContainer;
}

namespace vl::conversations {

class ConversationMessageActions {
public:
    // Completes when the action is over. `onChanged` runs only after a successful edit or
    // delete; a failure shows an error notice while the bubble is still there.
    static QCoro::Task<> handleStaffAction(QString action, QWidget* bubble, nlohmann::ordered_json riga,
                                           std::function<void()> onChanged, velplat::ProviderContainer& container);

    // The text "copy" puts on the clipboard: the untranslated text when non-empty, else the
    // text, trimmed.
    static QString testoDaCopiare(const nlohmann::ordered_json& riga);
    // Whether the message takes edits and deletions.
    static bool modificabile(const nlohmann::ordered_json& riga);
};

} // namespace vl::conversations
