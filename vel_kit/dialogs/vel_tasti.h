#pragma once
// The buttons of dialogs and panels: a filled one (pill in the new look, radius 10 in the
// classic one) with velOnColor content, and a text one; the round close button.

#include <QAbstractButton>
#include <QRgb>

#include <optional>

namespace vl {

class VelSpinnerClock;
class VelThemeLink;

inline constexpr QRgb kVelRossoDialogo = 0xFFEF4444;

// The colour of a dialog's main button: the destructive red when asked for exactly, else the
// theme's accent whatever else was asked.
QRgb velColoreTastoPopup(const QWidget* context, std::optional<QRgb> colour);

class VelTastoPopup : public QAbstractButton {
    Q_OBJECT
public:
    enum class Tipo { pieno, testo };

    // A filled button draws in `colour` (the accent when absent); a text button in the
    // secondary text colour (new look) or the accent (classic). `key` becomes the object name.
    VelTastoPopup(const QString& label, Tipo tipo, std::optional<QRgb> colour = std::nullopt, int minWidth = 0,
                  const QString& key = {}, QWidget* parent = nullptr);

    Tipo tipo() const { return m_tipo; }
    // While busy the label gives way to a spinner in the content colour.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setColour(std::optional<QRgb> colour);
    // The fill and content colours in use (fill transparent for a text button).
    QRgb fillColour() const;
    QRgb contentColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool nuovo() const;
    QFont labelFont() const;

    Tipo m_tipo;
    std::optional<QRgb> m_colour;
    int m_minWidth;
    bool m_busy = false;
    VelSpinnerClock* m_spinner;
    VelThemeLink* m_theme;
};

// 30 x 30, round, on the surface-variant colour, a 20 px cross in the secondary text colour,
// tooltip "common.close". Pressing it asks the layer holding it to close (a guarded layer may
// refuse).
class VelTastoChiudi : public QAbstractButton {
    Q_OBJECT
public:
    explicit VelTastoChiudi(const QString& key = QStringLiteral("vel_pannello_chiudi"), QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelThemeLink* m_theme;
};

} // namespace vl
