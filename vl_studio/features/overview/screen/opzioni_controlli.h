#pragma once
// The small controls of the layout menu and the block option sheets: a switch, a row with a
// title, an optional subtitle and a switch, and a stepped slider with its value label.

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QSlider;

namespace vl {
class VelTesto;
class VelThemeLink;
}  // namespace vl

namespace vl::overview {

// A sliding switch: accent track while on. Checkable; `toggled` reports the user's change.
class PanoramicaInterruttore : public QAbstractButton {
    Q_OBJECT
public:
    explicit PanoramicaInterruttore(const QString& key, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelThemeLink* m_tema;
};

// Title (and subtitle) at the left, the switch at the right.
class RigaInterruttore : public QWidget {
    Q_OBJECT
public:
    RigaInterruttore(const QString& titolo, const QString& key, QWidget* parent = nullptr);

    PanoramicaInterruttore* interruttore() const { return m_switch; }
    void setSottotitolo(const QString& testo);
    // Shows `on` without reporting a change.
    void setAcceso(bool on);
    // A disabled row keeps its value and draws its title muted.
    void setAttivo(bool attivo);

private:
    VelTesto* m_titolo;
    VelTesto* m_sottotitolo;
    PanoramicaInterruttore* m_switch;
};

// A slider over [minimo, massimo] in `passi` equal steps, with an optional value label at the
// right. `onCambia` gets the value of the step the user moved to.
class PanoramicaCursore : public QWidget {
    Q_OBJECT
public:
    PanoramicaCursore(double minimo, double massimo, int passi, double valore, std::function<QString(double)> etichetta,
                      std::function<void(double)> onCambia, const QString& key = {}, QWidget* parent = nullptr);

    QSlider* slider() const { return m_slider; }
    // The step value shown now.
    double valore() const;
    QString etichetta() const;

private:
    double m_minimo;
    double m_passo;
    QSlider* m_slider;
    VelTesto* m_etichetta = nullptr;
    std::function<QString(double)> m_testo;
};

} // namespace vl::overview
