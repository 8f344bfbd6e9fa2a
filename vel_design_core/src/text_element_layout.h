#pragma once
// How a TextElement measures and paints: its text style, the width it wraps at, its box in
// each of the five modes, painting rotated about the box centre with an optional outline, and
// the placement of glyphs along a drawn line. The painter, the layer bakes, the content
// bounds and the hit tests all go through these, so a text looks and measures the same
// everywhere. Canvas logical pixels; rotation in radians, clockwise on screen. UI thread.

#include "vel_design_core/src/text_element.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

namespace veldc {

// What a text is drawn with. While the outline pass runs, `outline` is the stroke used in
// place of the fill colour.
struct TextStyle {
    QFont font;
    QColor color;
    double lineHeightFactor = 1.2; // 0.6..4
    std::optional<QPen> outline;
};

// One paragraph of a text laid out in one style. Its width is the content width (the widest
// line, at most the wrap width), its height the lines times the line height.
class TextParagraph {
public:
    TextParagraph(const QString& text, const TextStyle& style, TextAlignment align, std::optional<double> maxWidth);
    ~TextParagraph();
    TextParagraph(TextParagraph&&) noexcept;
    TextParagraph& operator=(TextParagraph&&) noexcept;

    double width() const { return m_width; }
    double height() const { return m_height; }
    int lineCount() const;
    // Draws with the top-left of the paragraph at `topLeft`.
    void paint(QPainter& painter, QPointF topLeft) const;

private:
    std::unique_ptr<QTextLayout> m_layout;
    TextStyle m_style;
    double m_width = 0;
    double m_height = 0;
};

// A glyph placed along a text's line.
struct GlifoSullaLinea {
    double angolo = 0; // radians
    QString carattere; // one code point
    QPointF centro;
};

class TextElementLayout {
public:
    // Installed by the editor at start: lettering made of glyph images replaces the vector
    // text, box and painting alike, when these answer.
    using BitmapPainter = std::function<bool(QPainter& canvas, const QSizeF& canvasSize, const TextElement& text)>;
    using BitmapBounds = std::function<std::optional<QRectF>(const TextElement& text, const QSizeF& canvasSize)>;
    static void setBitmapPainter(BitmapPainter painter);
    static void setBitmapBounds(BitmapBounds bounds);

    // `wrapWidth` when above 0, else the room to the canvas's right edge within [120, 560].
    static double wrapWidthForCanvas(const TextElement& text, const QSizeF& canvasSize);
    static TextStyle textStyle(const TextElement& text, const std::optional<QPen>& outline = std::nullopt);
    static TextParagraph layoutForCanvas(const TextElement& text, const QSizeF& canvasSize,
                                         const std::optional<QPen>& outline = std::nullopt);
    // A single character laid out alone in the text's style, without a width limit.
    static TextParagraph glyphParagraph(const TextElement& text, const QString& character,
                                        const std::optional<QPen>& outline = std::nullopt);

    static QRectF scatolaSenzaContorno(const TextElement& text, const QSizeF& canvasSize);
    // The box grown by the outline width on every side.
    static QRectF scatolaNonRuotata(const TextElement& text, const QSizeF& canvasSize);
    // The unrotated box for a rotation of exactly 0, else the bounds of the turned box.
    static QRectF boundsOnCanvas(const TextElement& text, const QSizeF& canvasSize);

    // Paints the text turned about the centre of its box, the outline under the fill.
    static void paintOnCanvas(QPainter& canvas, const TextElement& text, const QSizeF& canvasSize);

    // Glyph placements along the text's line (line feeds skipped); empty without two points,
    // without text or for a line of no length.
    static std::vector<GlifoSullaLinea> glifiSullaLinea(const TextElement& text);
    // The angles of n glyphs around the circle, centred on its top and reading clockwise.
    static std::vector<double> angoliDelCerchio(int count);

    // Makes the layer bounds measure texts with scatolaNonRuotata.
    static void installAsTextBoxMeasure();

private:
    static void paintNonRuotato(QPainter& canvas, const TextElement& text, const QSizeF& canvasSize);
    static void disegnaNelModo(QPainter& canvas, const TextElement& text, const QSizeF& canvasSize,
                               const std::optional<QPen>& outline);
};

} // namespace veldc
