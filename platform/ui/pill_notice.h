#pragma once
// The short notice shown near the bottom centre of the window.

#include "platform/ui/overlay_tokens.h"

#include <QFrame>
#include <QTimer>

#include <chrono>
#include <functional>

namespace velplat {

struct PillOptions {
    // Zero or negative: stays until replaced or dismissed.
    std::chrono::milliseconds duration = overlay_tokens::kPillDefaultDuration;
    // With a label and an action the pill shows a button; pressing it dismisses the pill.
    QString actionLabel;
    std::function<void()> action;
    bool isError = false;
};

// Named "vel_pill", with "vel_pill_text" and "vel_pill_action". Created by OverlayHost.
class PillNotice : public QFrame {
    Q_OBJECT
public:
    PillNotice(QWidget* root, const QString& text, PillOptions options);

    // Bottom centre of the parent, above the content.
    void relayout();

Q_SIGNALS:
    void dismissRequested();

private:
    PillOptions m_options;
    QTimer m_timer;
};

} // namespace velplat
