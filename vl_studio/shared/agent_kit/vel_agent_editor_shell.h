#pragma once
// The body of the agent editor sheet: a header (icon badge, title, optional subtitle, close),
// the caller's content in a scrolling list, and, when saving is offered, a footer with cancel
// and save. It validates and stores nothing: it only says how the user left it.

#include <QWidget>

class QScrollArea;

namespace vl {

class VelTastoPillola;

struct VelAgentEditorShellOpzioni {
    QString subtitle{};
    QString saveLabel{}; // "common.save" when empty
    bool showSaveButton = true;
};

class VelAgentEditorShell : public QWidget {
    Q_OBJECT
public:
    // Takes `content`.
    VelAgentEditorShell(const QString& title, QWidget* content, const QString& icon,
                        VelAgentEditorShellOpzioni opzioni = {}, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_scroll; }
    bool hasFooter() const { return m_footer != nullptr; }
    VelTastoPillola* saveButton() const { return m_save; }

Q_SIGNALS:
    // Save pressed (true); cancel or the close button (false).
    void finito(bool saved);

private:
    QScrollArea* m_scroll;
    QWidget* m_footer = nullptr;
    VelTastoPillola* m_save = nullptr;
};

} // namespace vl
