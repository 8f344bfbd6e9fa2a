#pragma once
// The small drawn pieces the agent editing kit repeats: a rounded square badge holding an icon
// (also used bare, with a transparent fill, for plain icons), and a rounded frame with fill and
// border (cards, tiles, headers and footers with one border line).

#include "vel_kit/theme/vel_theme_data.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace vl {

class VelThemeLink;

using VelAgentColore = std::function<QRgb(const VelThemeData&)>;

// One of the theme's getters (velBorder...) as a colour of the kit; picks the theme form.
inline VelAgentColore velAgentDa(QRgb (*getter)(const VelThemeData&))
{
    return VelAgentColore(getter);
}

class VelAgentBadge : public QWidget {
    Q_OBJECT
public:
    VelAgentBadge(int side, double radius, VelAgentColore fill, const QString& icon, int iconSize,
                  VelAgentColore iconColour, QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    QRgb fillColour() const;
    QRgb iconColour() const;
    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_side;
    double m_radius;
    VelAgentColore m_fill;
    QString m_icon;
    int m_iconSize;
    VelAgentColore m_iconColour;
    VelThemeLink* m_theme;
};

// A frame around its layout: rounded fill and border, or only one border line at the top or
// the bottom (headers and footers).
class VelAgentCornice : public QWidget {
    Q_OBJECT
public:
    enum class Bordo { tutto, sopra, sotto };

    VelAgentCornice(VelAgentColore fill, VelAgentColore border, double radius, Bordo bordo = Bordo::tutto,
                    QWidget* parent = nullptr);

    QRgb fillColour() const;
    QRgb borderColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelAgentColore m_fill;
    VelAgentColore m_border;
    double m_radius;
    Bordo m_bordo;
    VelThemeLink* m_theme;
};

// A bare icon that can be pressed (close, back, clear): greyed out when disabled.
class VelAgentTastoIcona : public QAbstractButton {
    Q_OBJECT
public:
    VelAgentTastoIcona(const QString& icon, int iconSize, VelAgentColore colour, const QString& tooltip,
                       const QString& key, QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    QRgb colour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    int m_iconSize;
    VelAgentColore m_colour;
    VelThemeLink* m_theme;
};

// The accent at `opacity`, for badges and highlighted frames.
VelAgentColore velAgentAccento(double opacity);

} // namespace vl
