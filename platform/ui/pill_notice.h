#pragma once
// The short notice shown near the bottom centre of the window.

#include "platform/ui/overlay_tokens.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace velplat {

// How a pill looks; the defaults are the platform's dark pill.
struct PillStyle {
    QColor background = QColor(QLatin1String(overlay_tokens::kPillBackground));
    QColor errorBackground = QColor(QLatin1String(overlay_tokens::kPillErrorBackground));
    QColor text = QColor(QLatin1String(overlay_tokens::kPillText));
    QColor action = QColor(QLatin1String(overlay_tokens::kPillAction));
    QColor border = Qt::transparent;
    // When valid, an error pill shows a dot of this colour before its text ("vel_pill_dot").
    QColor errorDot;
    QString dotKey = QStringLiteral("vel_pill_dot");
    std::optional<QFont> font;
    int radius = overlay_tokens::kPillRadius;
    int maxWidth = overlay_tokens::kPillMaxWidth;
    int bottomMargin = overlay_tokens::kPillBottomMargin;
    int paddingLeft = 20;
    int paddingRight = 12;
    int paddingV = 8;
    int spacing = 12;
    int maxLines = 0; // 0: no limit
    bool centerText = false;
    bool underlineAction = false;
    bool shadow = false;
    // Fades in over this time (rising by fadeRise px) and fades out so that it is gone at the
    // end of the duration; zero: no fade. Reduced motion makes it zero.
    std::chrono::milliseconds fade{0};
    int fadeRise = 0;
};

struct PillOptions {
    // Zero or negative: stays until replaced or dismissed.
    std::chrono::milliseconds duration = overlay_tokens::kPillDefaultDuration;
    // With a label and an action the pill shows a button; pressing it dismisses the pill.
    QString actionLabel;
    std::function<void()> action;
    bool isError = false;
    // The pill's object name; "vel_pill" when empty.
    QString key;
    PillStyle style;
};

// Named "vel_pill" (or the options' key), with "vel_pill_text" and "vel_pill_action". Created
// by OverlayHost. Without an action, presses pass through it to the content below.
class PillNotice : public QFrame {
    Q_OBJECT
public:
    PillNotice(QWidget* root, const QString& text, PillOptions options);

    // Bottom centre of the parent, above the content.
    void relayout();

    // How long it stays (as configured), and whether it carries an action button.
    std::chrono::milliseconds duration() const { return m_options.duration; }
    bool hasAction() const { return m_hasAction; }
    bool isError() const { return m_options.isError; }

Q_SIGNALS:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setFade(double t);
    void startFadeOut();

    PillOptions m_options;
    QTimer m_timer;
    bool m_hasAction = false;
    double m_fade = 1.0;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    QVariantAnimation* m_fadeAnimation = nullptr;
    std::chrono::milliseconds m_fadeDuration{0};
};

} // namespace velplat
