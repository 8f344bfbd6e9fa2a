#pragma once
// A one-line status with a coloured dot: green when working, muted when off or not yet known,
// red when failed.

#include <QRgb>
#include <QWidget>

namespace vl {
class VelTesto;
class VelThemeLink;
}

namespace vl::canali {

enum class ToniStato { ok, spento, errore };

class CanaliStato : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPunto = 7;
    static constexpr int kPuntoDaSopra = 6; // lines the dot up with the first text line
    static constexpr int kSpazio = 8;

    CanaliStato(const QString& text, ToniStato tono, QWidget* parent = nullptr);

    ToniStato tono() const { return m_tono; }
    VelTesto* testo() const { return m_testo; }
    QRgb coloreDelPunto() const;
    // The dot's box in the widget.
    QRect puntoRect() const { return {0, kPuntoDaSopra, kPunto, kPunto}; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ToniStato m_tono;
    VelTesto* m_testo;
    VelThemeLink* m_theme;
};

} // namespace vl::canali
