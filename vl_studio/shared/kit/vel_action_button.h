#pragma once
// A small action in the button colour (default: the secondary text colour): an icon on a
// tinted square, or an optional icon and a label. While busy the icon becomes a spinner;
// taps and long presses still arrive.
//
//   auto* refresh = new VelActionButton(tr("Refresh"), VelIcone::hub);
//   connect(refresh, &QAbstractButton::clicked, this, &Page::reload);

#include <QAbstractButton>
#include <QRgb>

#include <optional>

class QTimer;

namespace vl {

class VelSpinnerClock;
class VelThemeLink;

class VelActionButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit VelActionButton(const QString& label, const QString& icon = {}, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return text(); }
    void setIconName(const QString& icon);
    QString iconName() const { return m_icon; }
    // Nothing: the secondary text colour of the theme.
    void setColor(std::optional<QRgb> colour);
    void setIconOnly(bool iconOnly);
    bool isIconOnly() const { return m_iconOnly; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    // The colour in use.
    QRgb buttonColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Held down past the platform's press-and-hold time; the tap that would follow is dropped.
    void longPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Metrics {
        int paddingH;
        int paddingV;
        int iconSize;
        int gap;
        QFont font;
        bool pill;
    };
    Metrics metrics() const;
    bool hasLeading() const;
    void themeChanged();

    QString m_icon;
    std::optional<QRgb> m_color;
    bool m_iconOnly = false;
    bool m_busy = false;
    bool m_longPressFired = false;
    QTimer* m_longPress;
    VelSpinnerClock* m_spinner;
    VelThemeLink* m_theme;
};

} // namespace vl
