#pragma once
// Small components that introduce a block of content: the section header card (a tinted icon,
// a title and a description), the settings hero header of the diagnostics tab, and the quiet
// information banner.

#include <QRgb>
#include <QWidget>

#include <vector>

namespace vl {

class VelTesto;
class VelThemeLink;

// The tinted square holding an icon.
class VelIconaTinta : public QWidget {
    Q_OBJECT
public:
    VelIconaTinta(const QString& icon, QRgb colour, double tint, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {42, 42}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QRgb m_colour;
    double m_tint;
};

class VelSectionHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTinta = 0.12;

    // Takes the extra widgets, shown after the description.
    VelSectionHeader(const QString& icon, QRgb colour, const QString& title, const QString& description,
                     std::vector<QWidget*> extra = {}, double tint = kTinta, QWidget* parent = nullptr);

    VelTesto* titleText() const { return m_title; }
    VelTesto* descriptionText() const { return m_description; }

private:
    VelTesto* m_title;
    VelTesto* m_description;
    VelThemeLink* m_theme;
};

// The section header at the top of the settings' diagnostics tab.
class SettingsHeroHeader : public VelSectionHeader {
    Q_OBJECT
public:
    static constexpr QRgb kColore = 0xFF0EA5E9;

    static SettingsHeroHeader* diagnostica(QWidget* parent = nullptr);

private:
    using VelSectionHeader::VelSectionHeader;
};

// A full-width note: the icon at 16 and a small text, on the surface-variant colour.
class SettingsInfoBanner : public QWidget {
    Q_OBJECT
public:
    SettingsInfoBanner(const QString& text, const QString& icon, QRgb colour, QWidget* parent = nullptr);

    VelTesto* text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelTesto* m_text;
    VelThemeLink* m_theme;
};

} // namespace vl
