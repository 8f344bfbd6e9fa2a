#include "vel_design_core/src/text_element.h"

#include "vel_design_core/src/id_unico.h"
#include "vel_design_core/src/record_limits.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace veldc {

namespace {

const QString kDefaultFamily = QStringLiteral("Inter");

// Families select fonts (some shipped as glyph images), so only plain names are taken.
bool isPlainFamilyName(const QString& family)
{
    static const QRegularExpression pattern(QStringLiteral("^[\\p{L}\\p{N}][\\p{L}\\p{N} ._-]{0,63}$"));
    return pattern.match(family).hasMatch();
}

Json pointJson(const QPointF& p)
{
    return Json::array({p.x(), p.y()});
}

} // namespace

QString newStoredTextId()
{
    const qint64 millis = currentMicrosSinceEpoch() / 1000;
    const quint32 random = QRandomGenerator::global()->bounded(0xffffffu);
    return QStringLiteral("txt_%1_%2").arg(millis).arg(random, 6, 16, QLatin1Char('0'));
}

TextElement::TextElement(QPointF position_, QString text_, QColor color_, double fontSize_, QString fontFamily_,
                         double letterSpacing_, TextElementMode mode_, double circularRadius_,
                         TextAlignment textAlign_)
    : TextElement(position_, std::move(text_), color_, fontSize_, std::move(fontFamily_), letterSpacing_, mode_,
                  circularRadius_, textAlign_, Options{})
{
}

TextElement::TextElement(QPointF position_, QString text_, QColor color_, double fontSize_, QString fontFamily_,
                         double letterSpacing_, TextElementMode mode_, double circularRadius_,
                         TextAlignment textAlign_, Options o)
    : position(position_), text(std::move(text_)), color(color_), fontSize(fontSize_),
      id(o.id ? *o.id : nuovoId()), fontFamily(std::move(fontFamily_)), letterSpacing(letterSpacing_), mode(mode_),
      circularRadius(circularRadius_), textAlign(textAlign_), wrapWidth(o.wrapWidth), rotation(o.rotation),
      lineHeight(o.lineHeight), outlineWidth(o.outlineWidth), outlineColor(o.outlineColor),
      linePoints(std::move(o.linePoints))
{
}

QString TextElement::nuovoId()
{
    return idUnico(QStringLiteral("txt"));
}

TextElement TextElement::copia(std::optional<QString> newId, std::optional<QPointF> at) const
{
    TextElement copy = *this;
    if (newId)
        copy.id = *newId;
    if (at)
        copy.position = *at;
    return copy;
}

void TextElement::assegnaDa(const TextElement& other)
{
    const QString keep = id;
    *this = other;
    id = keep;
}

void TextElement::assegnaGeometriaDa(const TextElement& other)
{
    position = other.position;
    rotation = other.rotation;
    fontSize = other.fontSize;
    wrapWidth = other.wrapWidth;
}

bool TextElement::geometriaIdenticaA(const TextElement& other) const
{
    const bool sameWrap = (!wrapWidth && !other.wrapWidth)
        || (wrapWidth && other.wrapWidth && *wrapWidth == *other.wrapWidth);
    return position.x() == other.position.x() && position.y() == other.position.y() && rotation == other.rotation
        && fontSize == other.fontSize && sameWrap;
}

Json TextElement::toJson() const
{
    Json out = Json::object();
    out["id"] = toStd(id);
    out["x"] = position.x();
    out["y"] = position.y();
    out["text"] = toStd(text);
    out["color"] = toStd(colorToHex(color));
    out["fontSize"] = fontSize;
    out["fontFamily"] = toStd(fontFamily);
    out["letterSpacing"] = letterSpacing;
    out["mode"] = toStd(textModeName(mode));
    out["circularRadius"] = circularRadius;
    out["textAlign"] = toStd(textAlignmentStoredName(textAlign));
    if (wrapWidth)
        out["wrapWidth"] = *wrapWidth;
    if (lineHeight != 1.2)
        out["lineHeight"] = lineHeight;
    if (outlineWidth > 0) {
        out["outlineWidth"] = outlineWidth;
        out["outlineColor"] = toStd(colorToHex(outlineColor));
    }
    if (!linePoints.empty()) {
        Json points = Json::array();
        for (const QPointF& p : linePoints)
            points.push_back(pointJson(p));
        out["linePoints"] = std::move(points);
    }
    if (rotation != 0)
        out["rotation"] = rotation;
    return out;
}

TextElement TextElement::fromJson(const Json& record)
{
    if (!record.is_object())
        throw RecordFormatError("design record: a text must be an object");
    using limits::kMaxCoordinate;
    using limits::kMaxLength;
    Options o;
    o.id = readRecordId(record, "id");
    if (!o.id)
        o.id = newStoredTextId();
    if (const auto wrap = readOptionalReal(record, "wrapWidth"))
        o.wrapWidth = clampReal(*wrap, -kMaxLength, kMaxLength);
    o.rotation = readReal(record, "rotation", 0);
    o.lineHeight = clampReal(readReal(record, "lineHeight", 1.2), 0, 100);
    o.outlineWidth = clampReal(readReal(record, "outlineWidth", 0), 0, kMaxLength);
    const auto outline = record.find("outlineColor");
    if (outline != record.end() && outline->is_string())
        o.outlineColor = colorFromHex(fromStd(outline->get_ref<const std::string&>()));
    if (const auto points = record.find("linePoints"); points != record.end() && points->is_array()) {
        for (const Json& entry : *points) {
            if (o.linePoints.size() >= limits::kMaxLinePoints)
                break;
            if (!entry.is_array() || entry.size() < 2)
                continue;
            const auto x = finiteNumber(entry[0]);
            const auto y = finiteNumber(entry[1]);
            if (x && y)
                o.linePoints.emplace_back(clampReal(*x, -kMaxCoordinate, kMaxCoordinate),
                                          clampReal(*y, -kMaxCoordinate, kMaxCoordinate));
        }
    }
    QString family = readString(record, "fontFamily", kDefaultFamily, limits::kMaxNameLength);
    if (!isPlainFamilyName(family))
        family = kDefaultFamily;
    return TextElement(QPointF(clampReal(readReal(record, "x", 0), -kMaxCoordinate, kMaxCoordinate),
                               clampReal(readReal(record, "y", 0), -kMaxCoordinate, kMaxCoordinate)),
                       readString(record, "text", QString(), limits::kMaxTextLength),
                       colorFromHex(readOptionalString(record, "color", limits::kMaxIdLength)),
                       clampReal(readReal(record, "fontSize", 16), limits::kMinFontSize, kMaxLength), family,
                       clampReal(readReal(record, "letterSpacing", 0), -kMaxLength, kMaxLength),
                       textModeFromName(readOptionalString(record, "mode", limits::kMaxIdLength)),
                       clampReal(readReal(record, "circularRadius", 120), 0, kMaxLength),
                       textAlignmentFromName(readOptionalString(record, "textAlign", limits::kMaxIdLength)),
                       std::move(o));
}

} // namespace veldc
