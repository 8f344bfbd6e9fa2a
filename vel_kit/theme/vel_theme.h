#pragma once
// A theme scope: the theme in force for a widget subtree. The application has one; a widget
// may carry its own (the new look, a preview). Components look theirs up with VelTheme::of and
// repaint on changed().
//
//   const VelThemeData& theme = VelTheme::of(this)->data();
//   painter.fillRect(rect(), QColor::fromRgba(velSurface(theme)));
//
// GUI thread only.

#include "vel_kit/theme/vel_theme_data.h"

#include <QFont>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QVariantAnimation;
class QWidget;

namespace vl {

class VelTheme : public QObject {
    Q_OBJECT
public:
    // A scope attached to `host`: it governs host and every widget below it.
    explicit VelTheme(QWidget* host);
    ~VelTheme() override;

    // The application's scope (light until told otherwise). Never destroyed.
    static VelTheme* application();
    // The scope of the nearest widget among `widget` and its parents that carries one, else
    // the application's.
    static VelTheme* of(const QWidget* widget);

    const VelThemeData& data() const { return m_data; }
    // The final text scale of the subtree (1.0 until set).
    double textScale() const { return m_textScale; }

    // Replaces the theme at once (stopping an animation).
    void setData(const VelThemeData& data);
    // Animates from the theme in force to `target` with an ease-in-out cubic curve; instant
    // when reduced motion is on or the duration is zero.
    void animateTo(const VelThemeData& target, std::chrono::milliseconds duration);
    bool isAnimating() const;
    void setTextScale(double scale);

    // Mirrors `source` (its theme passed through `derive`, and its text scale) until told
    // otherwise; nullptr stops following.
    void follow(VelTheme* source, std::function<VelThemeData(const VelThemeData&)> derive);
    VelTheme* source() const { return m_source; }

    // The theme's font at a size in logical pixels, scaled by the text scale.
    QFont font(double size, int weight = QFont::Normal) const;
    // The whole pixels `text` needs in `font`, so a widget sized by it never elides it.
    static int textWidth(const QFont& font, const QString& text);

Q_SIGNALS:
    // The theme or the text scale changed.
    void changed();

private:
    VelTheme();
    void takeFromSource();

    VelThemeData m_data;
    double m_textScale = 1.0;
    QVariantAnimation* m_animation = nullptr;
    VelThemeData m_from;
    VelThemeData m_to;
    QPointer<VelTheme> m_source;
    QMetaObject::Connection m_sourceConnection;
    std::function<VelThemeData(const VelThemeData&)> m_derive;
};

} // namespace vl
