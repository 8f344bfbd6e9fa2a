#pragma once
// One question and answer the agent knows: a blue badge, the question, the answer (at most
// three lines, left out when empty), and "edit" and "delete" under them.

#include <QWidget>

#include <functional>

namespace vl {

class VelAgentFaqCard : public QWidget {
    Q_OBJECT
public:
    VelAgentFaqCard(const QString& question, const QString& answer, std::function<void()> onEdit,
                    std::function<void()> onDelete, QWidget* parent = nullptr);
};

} // namespace vl
