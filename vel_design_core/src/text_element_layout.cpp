#include "vel_design_core/src/text_element_layout.h"

#include "vel_design_core/src/layer_geometry.h"
#include "vel_design_core/src/scatola_orientata.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace veldc {

namespace {

TextElementLayout::BitmapPainter& bitmapPainterHook()
{
    static TextElementLayout::BitmapPainter hook;
    return hook;
}

TextElementLayout::BitmapBounds& bitmapBoundsHook()
{
    static TextElementLayout::BitmapBounds hook;
    return hook;
}

// Texts are measured against a 72 dpi device, so a point is one canvas pixel and fractional
// sizes survive (QFont's pixel sizes are whole numbers).
const QPaintDevice* referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

Qt::Alignment alignmentOf(TextAlignment align)
{
    switch (align) {
    case TextAlignment::right:
    case TextAlignment::end:
        return Qt::AlignRight;
    case TextAlignment::center:
        return Qt::AlignHCenter;
    case TextAlignment::justify:
        return Qt::AlignJustify;
    case TextAlignment::left:
    case TextAlignment::start:
        break;
    }
    return Qt::AlignLeft;
}

double clampedLetterGap(const TextElement& text)
{
    return std::clamp(text.letterSpacing, 0.0, 80.0);
}

double circleRadius(const TextElement& text)
{
    return std::clamp(text.circularRadius, 24.0, 800.0);
}

// Lays out the lines at `lineWidth` and places them one line height apart, the baseline where
// the line height splits in the ratio of ascent to descent.
int placeLines(QTextLayout& layout, double lineWidth, double lineHeight, double& widest)
{
    widest = 0;
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        const double ascent = line.ascent();
        const double descent = line.descent();
        const double baseline = ascent + descent > 0 ? ascent * lineHeight / (ascent + descent) : lineHeight;
        line.setPosition(QPointF(0, count * lineHeight + baseline - ascent));
        widest = std::max(widest, line.naturalTextWidth());
        ++count;
    }
    layout.endLayout();
    return count;
}

} // namespace

TextParagraph::TextParagraph(const QString& text, const TextStyle& style, TextAlignment align,
                             std::optional<double> maxWidth)
    : m_style(style)
{
    QString body = text;
    body.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout = std::make_unique<QTextLayout>(body, style.font, referenceDevice());
    QTextOption option(alignmentOf(align));
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);

    const double lineHeight = style.font.pointSizeF() * style.lineHeightFactor;
    // First the unwrapped width, then the lines at the content width so alignment applies
    // within the box the text really takes.
    double natural = 0;
    placeLines(*m_layout, std::numeric_limits<double>::max() / 4, lineHeight, natural);
    m_width = maxWidth ? std::clamp(natural, 0.0, std::max(0.0, *maxWidth)) : natural;
    double widest = 0;
    const int lines = placeLines(*m_layout, m_width, lineHeight, widest);
    m_height = lines * lineHeight;
}

TextParagraph::~TextParagraph() = default;
TextParagraph::TextParagraph(TextParagraph&&) noexcept = default;
TextParagraph& TextParagraph::operator=(TextParagraph&&) noexcept = default;

int TextParagraph::lineCount() const
{
    return m_layout->lineCount();
}

void TextParagraph::paint(QPainter& painter, QPointF topLeft) const
{
    painter.save();
    const QList<QGlyphRun> runs = m_layout->glyphRuns();
    if (m_style.outline) {
        // The outline is the glyph outlines stroked, so it reaches half the pen beyond them.
        for (const QGlyphRun& run : runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            QPainterPath path;
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                path.addPath(font.pathForGlyph(glyphs[i]).translated(topLeft + positions[i]));
            painter.strokePath(path, *m_style.outline);
        }
    } else {
        painter.setPen(QPen(m_style.color));
        for (const QGlyphRun& run : runs)
            painter.drawGlyphRun(topLeft, run);
    }
    painter.restore();
}

void TextElementLayout::setBitmapPainter(BitmapPainter painter)
{
    bitmapPainterHook() = std::move(painter);
}

void TextElementLayout::setBitmapBounds(BitmapBounds bounds)
{
    bitmapBoundsHook() = std::move(bounds);
}

double TextElementLayout::wrapWidthForCanvas(const TextElement& text, const QSizeF& canvasSize)
{
    if (text.wrapWidth && *text.wrapWidth > 0)
        return *text.wrapWidth;
    return std::clamp(canvasSize.width() - text.position.x(), 120.0, 560.0);
}

TextStyle TextElementLayout::textStyle(const TextElement& text, const std::optional<QPen>& outline)
{
    TextStyle style;
    style.font = QFont(text.fontFamily);
    style.font.setPointSizeF(std::max(text.fontSize, 0.5));
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, text.letterSpacing);
    style.font.setHintingPreference(QFont::PreferNoHinting);
    style.color = text.color;
    style.lineHeightFactor = std::clamp(text.lineHeight, 0.6, 4.0);
    style.outline = outline;
    return style;
}

TextParagraph TextElementLayout::layoutForCanvas(const TextElement& text, const QSizeF& canvasSize,
                                                 const std::optional<QPen>& outline)
{
    return TextParagraph(text.text, textStyle(text, outline), text.textAlign, wrapWidthForCanvas(text, canvasSize));
}

TextParagraph TextElementLayout::glyphParagraph(const TextElement& text, const QString& character,
                                                const std::optional<QPen>& outline)
{
    return TextParagraph(character, textStyle(text, outline), TextAlignment::left, std::nullopt);
}

QRectF TextElementLayout::scatolaSenzaContorno(const TextElement& text, const QSizeF& canvasSize)
{
    if (const BitmapBounds& hook = bitmapBoundsHook()) {
        if (const std::optional<QRectF> box = hook(text, canvasSize))
            return *box;
    }
    const QPointF p = text.position;
    if (text.text.isEmpty())
        return QRectF(p, QSizeF(8, std::clamp(text.fontSize, 8.0, 200.0)));
    switch (text.mode) {
    case TextElementMode::circular: {
        const double r = circleRadius(text);
        const double d = 1.4 * text.fontSize;
        return QRectF(QPointF(p.x() - d, p.y() - d), QPointF(p.x() + 2 * r + d, p.y() + 2 * r + d));
    }
    case TextElementMode::vertical: {
        double width = 0;
        double height = 0;
        for (qsizetype i = 0; i < text.text.size(); ++i) {
            const TextParagraph glyph = glyphParagraph(text, QString(text.text.at(i)));
            width = std::max(width, glyph.width());
            height += glyph.height() + (i > 0 ? clampedLetterGap(text) : 0.0);
        }
        return QRectF(p, QSizeF(width, height));
    }
    case TextElementMode::line:
        if (text.linePoints.size() >= 2) {
            double minX = std::numeric_limits<double>::infinity();
            double minY = minX;
            double maxX = -minX;
            double maxY = -minX;
            for (const QPointF& offset : text.linePoints) {
                const QPointF a = p + offset;
                minX = std::min(minX, a.x());
                minY = std::min(minY, a.y());
                maxX = std::max(maxX, a.x());
                maxY = std::max(maxY, a.y());
            }
            const double grow = 1.2 * text.fontSize;
            return QRectF(QPointF(minX - grow, minY - grow), QPointF(maxX + grow, maxY + grow));
        }
        break;
    case TextElementMode::normal:
    case TextElementMode::mirrored:
        break;
    }
    const TextParagraph paragraph = layoutForCanvas(text, canvasSize);
    return QRectF(p, QSizeF(paragraph.width(), paragraph.height()));
}

QRectF TextElementLayout::scatolaNonRuotata(const TextElement& text, const QSizeF& canvasSize)
{
    const QRectF box = scatolaSenzaContorno(text, canvasSize);
    if (text.outlineWidth > 0) {
        const double o = text.outlineWidth;
        return box.adjusted(-o, -o, o, o);
    }
    return box;
}

QRectF TextElementLayout::boundsOnCanvas(const TextElement& text, const QSizeF& canvasSize)
{
    const QRectF box = scatolaNonRuotata(text, canvasSize);
    if (text.rotation == 0)
        return box;
    return ScatolaOrientata::attornoAlCentro(box, text.rotation).aabb();
}

void TextElementLayout::paintOnCanvas(QPainter& canvas, const TextElement& text, const QSizeF& canvasSize)
{
    if (text.text.isEmpty())
        return;
    if (text.rotation == 0) {
        paintNonRuotato(canvas, text, canvasSize);
        return;
    }
    const QPointF centre = scatolaNonRuotata(text, canvasSize).center();
    canvas.save();
    try {
        canvas.translate(centre);
        canvas.rotate(text.rotation * 180 / std::numbers::pi);
        canvas.translate(-centre);
        paintNonRuotato(canvas, text, canvasSize);
    } catch (...) {
        canvas.restore();
        throw;
    }
    canvas.restore();
}

void TextElementLayout::paintNonRuotato(QPainter& canvas, const TextElement& text, const QSizeF& canvasSize)
{
    if (const BitmapPainter& hook = bitmapPainterHook()) {
        if (hook(canvas, canvasSize, text))
            return;
    }
    if (text.outlineWidth > 0) {
        // The outline first, twice as wide as asked, so the fill on top leaves exactly the
        // outline width showing beyond the glyph edges.
        const QPen outline(QBrush(text.outlineColor), 2 * text.outlineWidth, Qt::SolidLine, Qt::RoundCap,
                           Qt::RoundJoin);
        disegnaNelModo(canvas, text, canvasSize, outline);
    }
    disegnaNelModo(canvas, text, canvasSize, std::nullopt);
}

std::vector<double> TextElementLayout::angoliDelCerchio(int count)
{
    std::vector<double> angles;
    if (count <= 0)
        return angles;
    const double sweep = std::min(0.22 * count, 7 * std::numbers::pi / 4);
    angles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        angles.push_back(-std::numbers::pi / 2 - sweep / 2 + (count >= 2 ? i * sweep / (count - 1) : 0.0));
    return angles;
}

void TextElementLayout::disegnaNelModo(QPainter& canvas, const TextElement& text, const QSizeF& canvasSize,
                                       const std::optional<QPen>& outline)
{
    const QPointF p = text.position;
    switch (text.mode) {
    case TextElementMode::vertical: {
        double y = p.y();
        for (const QChar unit : text.text) {
            const TextParagraph glyph = glyphParagraph(text, QString(unit), outline);
            glyph.paint(canvas, QPointF(p.x(), y));
            y += glyph.height() + clampedLetterGap(text);
        }
        return;
    }
    case TextElementMode::circular: {
        if (text.text.isEmpty())
            return;
        const double r = circleRadius(text);
        const std::vector<double> angles = angoliDelCerchio(static_cast<int>(text.text.size()));
        for (qsizetype i = 0; i < text.text.size(); ++i) {
            const double a = angles[static_cast<std::size_t>(i)];
            const TextParagraph glyph = glyphParagraph(text, QString(text.text.at(i)), outline);
            canvas.save();
            canvas.translate(p.x() + r + r * std::cos(a), p.y() + r + r * std::sin(a));
            canvas.rotate((a + std::numbers::pi / 2) * 180 / std::numbers::pi);
            glyph.paint(canvas, QPointF(-glyph.width() / 2, -glyph.height() / 2));
            canvas.restore();
        }
        return;
    }
    case TextElementMode::mirrored: {
        const TextParagraph paragraph = layoutForCanvas(text, canvasSize, outline);
        canvas.save();
        canvas.translate(p.x() + paragraph.width(), p.y());
        canvas.scale(-1, 1);
        paragraph.paint(canvas, QPointF(0, 0));
        canvas.restore();
        return;
    }
    case TextElementMode::line:
        if (text.linePoints.size() >= 2) {
            for (const GlifoSullaLinea& g : glifiSullaLinea(text)) {
                const TextParagraph glyph = glyphParagraph(text, g.carattere, outline);
                canvas.save();
                canvas.translate(g.centro);
                canvas.rotate(g.angolo * 180 / std::numbers::pi);
                glyph.paint(canvas, QPointF(-glyph.width() / 2, -0.8 * glyph.height()));
                canvas.restore();
            }
            return;
        }
        break;
    case TextElementMode::normal:
        break;
    }
    layoutForCanvas(text, canvasSize, outline).paint(canvas, p);
}

std::vector<GlifoSullaLinea> TextElementLayout::glifiSullaLinea(const TextElement& text)
{
    std::vector<GlifoSullaLinea> out;
    const std::size_t n = text.linePoints.size();
    if (n < 2 || text.text.isEmpty())
        return out;
    std::vector<QPointF> points;
    points.reserve(n);
    for (const QPointF& offset : text.linePoints)
        points.push_back(text.position + offset);
    std::vector<double> cumulative(n, 0.0);
    for (std::size_t k = 1; k < n; ++k)
        cumulative[k] = cumulative[k - 1] + std::hypot(points[k].x() - points[k - 1].x(), points[k].y() - points[k - 1].y());
    const double total = cumulative.back();
    if (!(total > 0))
        return out;

    double advance = 0;
    std::size_t j = 1;
    for (const char32_t codePoint : text.text.toUcs4()) {
        if (codePoint == U'\n')
            continue;
        const QString character = QString::fromUcs4(&codePoint, 1);
        const double w = glyphParagraph(text, character).width();
        const double target = std::clamp(advance + w / 2, 0.0, total);
        while (j < n - 1 && target > cumulative[j])
            ++j;
        const QPointF a = points[j - 1];
        const QPointF b = points[j];
        const double segment = cumulative[j] - cumulative[j - 1];
        const double f = segment > 0 ? (target - cumulative[j - 1]) / segment : 0.0;
        out.push_back({std::atan2(b.y() - a.y(), b.x() - a.x()), character, a + (b - a) * f});
        advance += w + text.letterSpacing;
    }
    return out;
}

void TextElementLayout::installAsTextBoxMeasure()
{
    setTextBoxMeasure(&TextElementLayout::scatolaNonRuotata);
}

} // namespace veldc
