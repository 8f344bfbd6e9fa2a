#pragma once
// The buttons of panels, pickers and form sheets: a filled pill (the accent with its on-colour
// content), a text pill in the secondary text colour, and an outlined pill in the primary text
// colour with an optional icon. Sizes grow with the text scale, so no label is ever clipped.
//
//   auto* fatto = new VelTastoPillola(VelTastoPillola::Tipo::pieno, S::current().t("data_ora.fatto"),
//                                     QStringLiteral("vel_data_ora_fatto"));
//   fatto->setMinimo({96, 40});

#include <QAbstractButton>
#include <QRgb>

#include <optional>

namespace vl {

class VelSpinnerClock;
class VelThemeLink;

class VelTastoPillola : public QAbstractButton {
    Q_OBJECT
public:
    enum class Tipo { pieno, testo, contorno };

    // `key` becomes the object name; the label is also the accessible name.
    VelTastoPillola(Tipo tipo, const QString& label, const QString& key = {}, QWidget* parent = nullptr);

    Tipo tipo() const { return m_tipo; }
    void setLabel(const QString& label);
    // An icon before the label (outlined and text buttons), `size` px square.
    void setIcona(const QString& name, int size = 18);
    QString icona() const { return m_icon; }
    void setMinimo(QSize minimum);
    // Nothing: fully rounded ends.
    void setRaggio(std::optional<double> radius);
    // Fill of a filled button (the accent when nothing) and its content colour (velOnColor of
    // the fill when nothing); the text colour of a text button (secondary when nothing).
    void setColori(std::optional<QRgb> fill, std::optional<QRgb> content = std::nullopt);
    void setTesto(double size, int weight);
    // While busy the label gives way to a progress ring of `ring` px in the content colour.
    void setBusy(bool busy, int ring = 18);
    bool isBusy() const { return m_busy; }

    QRgb fillColour() const;
    QRgb contentColour() const;
    QFont labelFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Tipo m_tipo;
    QString m_icon;
    int m_iconSize = 18;
    QSize m_minimo{0, 40};
    std::optional<double> m_raggio;
    std::optional<QRgb> m_fill;
    std::optional<QRgb> m_content;
    double m_textSize = 15;
    int m_textWeight = 600;
    bool m_busy = false;
    int m_ring = 18;
    VelSpinnerClock* m_spinner;
    VelThemeLink* m_theme;
};

} // namespace vl
