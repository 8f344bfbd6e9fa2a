#pragma once
// The new look: a blue accent, pill buttons, borderless filled fields, green switches and
// rounder dialogs, derived from whatever theme is in force. A screen opts in by wrapping its
// content in VelAspettoNuovo; components ask VelAspetto::of which look applies.

#include "vel_kit/theme/vel_theme_data.h"

#include <QWidget>

namespace vl {

class VelTheme;

inline constexpr QRgb kVelAccentoNuovoScuro = 0xFF5B8DFF;
inline constexpr QRgb kVelAccentoNuovoChiaro = 0xFF2563EB;

// The new-look theme derived from `base`; everything it does not replace stays as in base.
VelThemeData temaAspettoNuovo(const VelThemeData& base);

// Shows its child under the new look, following the theme of the scope above it (including a
// theme animation). Below a subtree already in the new look it passes the theme unchanged.
class VelAspettoNuovo : public QWidget {
    Q_OBJECT
public:
    explicit VelAspettoNuovo(QWidget* child = nullptr, QWidget* parent = nullptr);

    void setChild(QWidget* child);
    QWidget* child() const { return m_child; }
    VelTheme* scope() const { return m_scope; }

protected:
    bool event(QEvent* event) override;

private:
    void followParentScope();

    VelTheme* m_scope = nullptr;
    QWidget* m_child = nullptr;
};

} // namespace vl
