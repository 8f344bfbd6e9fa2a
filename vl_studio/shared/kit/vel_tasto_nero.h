#pragma once
// The filled accent button: the accent colour with the on-accent colour on it, Inter 13
// semi-bold; a 16-pixel icon before the label, or an 18-pixel icon alone with the label as
// tooltip and accessible name.

#include <QAbstractButton>

namespace vl {

class VelThemeLink;

class VelTastoNero : public QAbstractButton {
    Q_OBJECT
public:
    // `key`, when given, becomes the object name, so the button can be found by it.
    VelTastoNero(const QString& label, const QString& icon, bool iconOnly = false, const QString& key = {},
                 QWidget* parent = nullptr);

    QString iconName() const { return m_icon; }
    bool isIconOnly() const { return m_iconOnly; }
    // The colours in use for the current state (enabled or not).
    QRgb backgroundColor() const;
    QRgb foregroundColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool nuovo() const;
    int minimumSide() const;
    int paddingH() const;

    QString m_icon;
    bool m_iconOnly;
    VelThemeLink* m_theme;
};

} // namespace vl
