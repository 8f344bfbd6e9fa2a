#pragma once
// A non-modal layer anchored to a rectangle of the root, closed by an outside click or Escape.

#include <QFrame>
#include <QRect>

namespace velplat {

// Named "vel_popup"; holds the caller's widget. Created by OverlayHost, which deletes it on
// dismissRequested.
class PopupLayer : public QFrame {
    Q_OBJECT
public:
    PopupLayer(QWidget* root, QWidget* content, const QRect& anchorInRoot);
    ~PopupLayer() override;

    // Below the anchor (above it when there is no room), kept inside the root.
    void relayout();

Q_SIGNALS:
    void dismissRequested();

protected:
    // Application-wide: presses and Escape anywhere in the root's window reach the pop-up
    // first, whatever widget they are for.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToRoot(const QWidget* widget) const;

    QRect m_anchor;
    bool m_dismissed = false;
};

} // namespace velplat
