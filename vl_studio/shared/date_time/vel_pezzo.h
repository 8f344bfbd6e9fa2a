#pragma once
// The tappable cells of the pickers: a day in a circle, and an hour or minute tile. The fill
// fades in and out over 150 ms (none with reduced motion); the label grows with the text scale.

#include <QAbstractButton>
#include <QRgb>

class QVariantAnimation;

namespace vl {

class VelThemeLink;

struct VelAspettoPezzo {
    QRgb fill = 0; // transparent: none
    QRgb text = 0;
    bool bold = false;

    bool operator==(const VelAspettoPezzo&) const = default;
};

class VelPezzo : public QAbstractButton {
    Q_OBJECT
public:
    enum class Forma { cerchio, tessera };

    VelPezzo(Forma forma, const QString& label, const QString& key, QWidget* parent = nullptr);

    // How the cell is drawn now (the end of a running fade).
    VelAspettoPezzo aspetto() const;
    void setAspetto(VelAspettoPezzo aspetto);
    QFont labelFont() const;
    // The pixels the label needs.
    QSize labelSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Forma m_forma;
    VelAspettoPezzo m_aspetto;
    QRgb m_fillFrom = 0;
    double m_progress = 1.0;
    QVariantAnimation* m_fade;
    VelThemeLink* m_theme;
};

} // namespace vl

namespace vl {

// Cells in equal columns, `gap` px apart both ways, each `ratio` times as wide as high (never
// lower than its label needs), after `skip` empty places. Height follows the width.
class VelGriglia : public QWidget {
    Q_OBJECT
public:
    VelGriglia(int columns, int gap, double ratio, QWidget* parent = nullptr);

    // Replaces the cells (taken); the old ones are deleted.
    void setCells(const QList<VelPezzo*>& cells, int skip = 0);
    const QList<VelPezzo*>& cells() const { return m_cells; }
    int skip() const { return m_skip; }
    int rows() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int cellHeight(int width) const;
    void place();

    int m_columns;
    int m_gap;
    double m_ratio;
    int m_skip = 0;
    QList<VelPezzo*> m_cells;
};

} // namespace vl
