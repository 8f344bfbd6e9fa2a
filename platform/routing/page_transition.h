#pragma once
// The slide between two pages of one level of a RouterView, drawn from snapshots.
//
// The overlay covers its host and paints the upper page (the one pushed, or being popped) and
// the page under it, so the real widgets can change places underneath at once: nothing flashes,
// and deleting the overlay leaves the real page in place. `value` is the upper page's position
// in its own animation: 1 shows it fully, 0 leaves it one full width to the right while the
// page under it sits in place. As the value grows, the page under it moves a third of a width
// to the left. Mirrored, both move the other way.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class QVariantAnimation;

namespace velplat {

// Horizontal offsets of the two pages, in widths (positive toward the right).
struct SlideOffsets {
    double upper = 0;
    double under = 0;

    bool operator==(const SlideOffsets&) const = default;
};

class PageTransition : public QWidget {
    Q_OBJECT

public:
    // Covers `host` and follows its size until deleted.
    PageTransition(QWidget* host, QPixmap upper, QPixmap under, double value);
    ~PageTransition() override;

    double value() const { return m_value; }
    void setValue(double value);
    // While a finger drives the value the pages follow it linearly; otherwise along the curve.
    void setLinear(bool linear);
    // Mirrored slides run from right to left.
    void setMirrored(bool mirrored);
    bool isAnimating() const;

    // Moves the value to `target` in the part of `full` that the distance left calls for (at
    // once when that is zero), then calls `done` (unless the overlay died first).
    void animateTo(double target, std::chrono::milliseconds full, std::function<void()> done);

    // The linear-to-ease-out curve both slides follow.
    static double curve(double t);
    // Where the pages stand for `value`; `flipped` swaps the sides.
    static SlideOffsets offsets(double value, bool linear, bool flipped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_upper;
    QPixmap m_under;
    double m_value = 1;
    bool m_linear = false;
    bool m_mirrored = false;
    QVariantAnimation* m_animation = nullptr;
    std::function<void()> m_done;
};

} // namespace velplat
