#pragma once
// Ties a widget to the theme scope above it: `onChange` runs when that theme changes and when
// the widget lands under another scope (reparented, or shown after an ancestor moved).
//
//   m_theme = new VelThemeLink(this, [this] { setFont(m_theme->theme()->font(13)); update(); });

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace vl {

class VelTheme;

class VelThemeLink : public QObject {
    Q_OBJECT
public:
    // Owned by `widget`. Does not call onChange now: the widget sets itself up first.
    VelThemeLink(QWidget* widget, std::function<void()> onChange);

    // The scope in force for the widget.
    VelTheme* theme() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebind();

    QWidget* m_widget;
    std::function<void()> m_onChange;
    QPointer<VelTheme> m_scope;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_destroyed;
};

} // namespace vl
