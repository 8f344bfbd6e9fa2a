#pragma once
// A block of text drawn in the theme's font: a size, a weight, letter spacing and line height,
// a colour taken from the theme (so it follows light and dark), at most `maxLines` lines with
// an ellipsis on the last one. Its height follows its width, and its size hint measures the
// text with VelTheme::textWidth, so a larger text scale never clips it.
//
//   auto* title = new VelTesto(tr("Empty"), {17, 700, -0.2}, velTextPrimary);

#include "vel_kit/theme/vel_theme_data.h"

#include <QWidget>

#include <functional>

namespace vl {

class VelThemeLink;

struct VelStileTesto {
    double size = 14;
    int weight = 400;
    double letterSpacing = 0;
    double lineHeight = 0; // a factor of the size; 0: the font's own
};

class VelTesto : public QWidget {
    Q_OBJECT
public:
    using Colore = std::function<QRgb(const VelThemeData&)>;

    using Getter = QRgb (*)(const VelThemeData&);

    VelTesto(const QString& text, VelStileTesto stile, Colore colore, QWidget* parent = nullptr);
    // With one of the theme's colour getters (velTextPrimary...).
    VelTesto(const QString& text, VelStileTesto stile, Getter getter, QWidget* parent = nullptr)
        : VelTesto(text, stile, Colore(getter), parent)
    {
    }

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setStile(VelStileTesto stile);
    VelStileTesto stile() const { return m_stile; }
    void setColore(Colore colore);
    QRgb colore() const;
    // 0: as many lines as the text needs.
    void setMaxLines(int lines);
    void setAlignment(Qt::Alignment alignment);
    // Upper-cases the text as it is drawn.
    void setMaiuscolo(bool on);

    // The font in force (theme family, text scale, spacing).
    QFont fontInUso() const;
    // Whether the text drawn at the current width is cut.
    bool isElided() const;
    // The text as drawn, one entry per line.
    QStringList righe(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shown() const;
    int lineStep() const;

    QString m_text;
    VelStileTesto m_stile;
    Colore m_colore;
    int m_maxLines = 0;
    bool m_maiuscolo = false;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    VelThemeLink* m_theme;
};

} // namespace vl
