#pragma once
// The mark of a person or item that belongs to an affiliated host studio.

#include <QWidget>

namespace vl {

class VelThemeLink;

// A blue circle with a 1.5-pixel ring in the background colour, so it stands out over avatars.
class StudioAffiliationDot : public QWidget {
    Q_OBJECT
public:
    explicit StudioAffiliationDot(double diameter, QWidget* parent = nullptr);

    double diameter() const { return m_diameter; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_diameter;
    VelThemeLink* m_theme;
};

// A 7-pixel dot, 5 pixels, and the host studio's name in blue at 10, elided when space runs
// out; as wide as it needs and no wider.
class StudioAffiliationChip : public QWidget {
    Q_OBJECT
public:
    explicit StudioAffiliationChip(const QString& hostStudioName, QWidget* parent = nullptr);

    QString hostStudioName() const { return m_name; }
    // The name as painted at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    QString m_name;
    StudioAffiliationDot* m_dot;
    VelThemeLink* m_theme;
};

} // namespace vl
