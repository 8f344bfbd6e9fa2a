// The stored JSON forms of strokes, machine strokes, masks and layers.

#include "vel_design_core/src/drawing_models.h"

#include "vel_design_core/src/record_limits.h"

#include <QDebug>

#include <cmath>

namespace veldc {

namespace {

using limits::kMaxCoordinate;
using limits::kMaxLength;

constexpr double kMaxSafeInteger = 9007199254740991.0; // 2^53 - 1

double coordinate(double value)
{
    return clampReal(value, -kMaxCoordinate, kMaxCoordinate);
}

std::optional<QString> trimmedIdentifier(const Json& record, const char* key)
{
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string())
        return std::nullopt;
    const QString text = fromStd(it->get_ref<const std::string&>()).trimmed();
    if (text.isEmpty() || text.size() > limits::kMaxIdLength)
        return std::nullopt;
    return text;
}

std::optional<QString> readBrushId(const Json& record)
{
    auto brush = readOptionalString(record, "brushId", limits::kMaxIdLength + 1);
    if (!brush)
        brush = readOptionalString(record, "brushRef", limits::kMaxIdLength + 1);
    if (!brush || brush->isEmpty())
        return std::nullopt;
    if (!isSafeIdentifier(*brush)) {
        qWarning() << "[design_records] id di pennello non valido ignorato";
        return std::nullopt;
    }
    return brush;
}

template<typename T, typename Decode>
std::vector<std::shared_ptr<T>> decodeObjects(const Json* list, std::size_t cap, Decode decode)
{
    std::vector<std::shared_ptr<T>> out;
    if (!list)
        return out;
    for (const Json& entry : *list) {
        if (out.size() >= cap) {
            qWarning() << "[design_records] lista troncata a" << cap << "elementi";
            break;
        }
        if (entry.is_object())
            out.push_back(std::make_shared<T>(decode(entry)));
    }
    return out;
}

Json dotJson(const MachineDot& dot)
{
    Json out = Json::object();
    out["x"] = dot.position.x();
    out["y"] = dot.position.y();
    out["r"] = dot.radius;
    out["o"] = dot.opacity;
    out["b"] = dot.blowout;
    out["ts"] = dot.stretch;
    out["sp"] = dot.speed;
    out["da"] = dot.angle;
    return out;
}

MachineDot dotFromJson(const Json& record)
{
    MachineDot dot;
    dot.position = QPointF(coordinate(readReal(record, "x", 0)), coordinate(readReal(record, "y", 0)));
    dot.radius = clampReal(readReal(record, "r", 2), 0, kMaxLength);
    dot.opacity = readReal(record, "o", 0.9);
    dot.blowout = readBool(record, "b", false);
    dot.stretch = clampReal(readReal(record, "ts", 1), 0, kMaxLength);
    dot.speed = readReal(record, "sp", 0);
    dot.angle = readReal(record, "da", 0);
    return dot;
}

} // namespace

// ---- StrokePoint ----

Json StrokePoint::toJson() const
{
    Json out = Json::array({position.x(), position.y(), pressure, tilt, azimuth});
    if (machinePressure && machineCoverage) {
        out.push_back(*machinePressure);
        out.push_back(*machineCoverage);
    }
    return out;
}

std::optional<StrokePoint> StrokePoint::fromJson(const Json& entry)
{
    if (!entry.is_array() || entry.size() < 2)
        return std::nullopt;
    const auto item = [&entry](std::size_t index, double fallback) {
        if (entry.size() <= index)
            return fallback;
        return finiteNumber(entry[index]).value_or(fallback);
    };
    if (!entry[0].is_number() || !entry[1].is_number())
        throw RecordFormatError("design record: \"points\" items 0 and 1 must be numbers");
    StrokePoint point;
    point.position = QPointF(coordinate(item(0, 0)), coordinate(item(1, 0)));
    point.pressure = item(2, 1);
    point.tilt = item(3, 0);
    point.azimuth = item(4, 0);
    if (entry.size() >= 7) {
        point.machinePressure = item(5, 0);
        point.machineCoverage = item(6, 0);
    }
    return point;
}

// ---- DrawStroke ----

Json DrawStroke::toJson() const
{
    Json out = Json::object();
    Json pts = Json::array();
    for (const StrokePoint& p : points)
        pts.push_back(p.toJson());
    out["points"] = std::move(pts);
    out["color"] = toStd(colorToHex(color));
    out["width"] = width;
    out["isEraser"] = isEraser;
    if (softEraser)
        out["softEraser"] = true;
    out["penSpeedOpacity"] = penSpeedOpacity;
    out["pressureWidth"] = pressureWidth;
    out["brushId"] = brushId ? Json(toStd(*brushId)) : Json(nullptr);
    if (brushId)
        out["brushRef"] = toStd(*brushId);
    out["smoothness"] = smoothness;
    out["widthScale"] = widthScale;
    out["opacityScale"] = opacityScale;
    if (wetMix > 0.0001)
        out["wetMix"] = wetMix;
    if (dentroLaLinea)
        out["dentroLaLinea"] = true;
    if (zona)
        out["zona"] = zona->toJson();
    if (regolazioni)
        out["regolazioni"] = regolazioni->toJson();
    if (isMeasureQuote)
        out["isMeasureQuote"] = true;
    if (etichettaMisura)
        out["etichettaMisura"] = toStd(*etichettaMisura);
    if (aghi)
        out["aghi"] = *aghi;
    if (pelle)
        out["pelle"] = *pelle;
    if (agoPx)
        out["agoPx"] = *agoPx;
    out["seed"] = seed;
    if (vivo)
        out["vivo"] = vivo->toJson();
    return out;
}

DrawStroke DrawStroke::fromJson(const Json& record)
{
    if (!record.is_object())
        throw RecordFormatError("design record: a stroke must be an object");
    std::vector<StrokePoint> pts;
    if (const Json* list = readArray(record, "points")) {
        pts.reserve(std::min(list->size(), limits::kMaxPointsPerStroke));
        for (const Json& entry : *list) {
            if (pts.size() >= limits::kMaxPointsPerStroke) {
                qWarning() << "[design_records] tratto troncato a" << limits::kMaxPointsPerStroke << "punti";
                break;
            }
            if (auto point = StrokePoint::fromJson(entry))
                pts.push_back(*point);
        }
    }
    Options o;
    o.isEraser = readBool(record, "isEraser", false);
    o.softEraser = readBool(record, "softEraser", false);
    o.penSpeedOpacity = readBool(record, "penSpeedOpacity", true);
    o.pressureWidth = readBool(record, "pressureWidth", false);
    o.brushId = readBrushId(record);
    o.smoothness = clampReal(readReal(record, "smoothness", 0.5), 0, kMaxLength);
    o.widthScale = clampReal(readReal(record, "widthScale", 1), 0, kMaxLength);
    o.opacityScale = clampReal(readReal(record, "opacityScale", 1), 0, kMaxLength);
    o.wetMix = clampReal(readReal(record, "wetMix", 0), 0, 1);
    o.dentroLaLinea = readBool(record, "dentroLaLinea", false);
    if (const auto it = record.find("zona"); it != record.end())
        o.zona = ZonaScelta::fromJson(*it);
    if (const auto it = record.find("regolazioni"); it != record.end())
        o.regolazioni = RegolazioniTratto::fromJson(*it);
    o.isMeasureQuote = readBool(record, "isMeasureQuote", false);
    o.etichettaMisura = readOptionalString(record, "etichettaMisura", limits::kMaxNameLength);
    if (const auto needles = readOptionalReal(record, "aghi"))
        o.aghi = static_cast<int>(truncateToInt(*needles, 0, limits::kMaxNeedles));
    o.pelle = readOptionalReal(record, "pelle");
    if (const auto needle = readOptionalReal(record, "agoPx"))
        o.agoPx = clampReal(*needle, 0, kMaxLength);
    if (const auto seed = readOptionalReal(record, "seed"))
        o.seed = truncateToInt(*seed, -static_cast<qint64>(kMaxSafeInteger), static_cast<qint64>(kMaxSafeInteger));
    DrawStroke stroke(colorFromHex(readOptionalString(record, "color", limits::kMaxIdLength)), std::move(pts),
                      clampReal(readReal(record, "width", 2), 0, kMaxLength), std::move(o));
    if (const auto it = record.find("vivo"); it != record.end()) {
        if (auto live = CampioniDalVivo::fromJson(*it))
            stroke.vivo = std::make_shared<const CampioniDalVivo>(std::move(*live));
    }
    return stroke;
}

// ---- MachineStroke ----

Json MachineStroke::toJson() const
{
    Json out = Json::object();
    out["ink"] = toStd(colorToHex(color));
    Json list = Json::array();
    for (const MachineDot& dot : dots)
        list.push_back(dotJson(dot));
    out["dots"] = std::move(list);
    return out;
}

MachineStroke MachineStroke::fromJson(const Json& record)
{
    if (!record.is_object())
        throw RecordFormatError("design record: a machine stroke must be an object");
    std::vector<MachineDot> dots;
    const auto list = record.find("dots");
    if (list != record.end() && list->is_array()) {
        dots.reserve(std::min(list->size(), limits::kMaxDotsPerMachineStroke));
        for (const Json& entry : *list) {
            if (dots.size() >= limits::kMaxDotsPerMachineStroke) {
                qWarning() << "[design_records] tratto macchina troncato a" << limits::kMaxDotsPerMachineStroke;
                break;
            }
            if (entry.is_object())
                dots.push_back(dotFromJson(entry));
        }
    }
    return MachineStroke(std::move(dots), colorFromHex(readOptionalString(record, "ink", limits::kMaxIdLength)));
}

// ---- MascheraLivello ----

Json MascheraLivello::toJson() const
{
    Json out = Json::object();
    Json list = Json::array();
    for (const DrawStrokePtr& stroke : tratti)
        list.push_back(stroke->toJson());
    out["tratti"] = std::move(list);
    if (!accesa)
        out["accesa"] = false;
    if (invertita)
        out["invertita"] = true;
    return out;
}

std::shared_ptr<MascheraLivello> MascheraLivello::fromJson(const Json& value)
{
    if (!value.is_object())
        return nullptr;
    auto mask = std::make_shared<MascheraLivello>();
    mask->tratti = decodeObjects<DrawStroke>(readArray(value, "tratti"), limits::kMaxStrokesPerList,
                                             &DrawStroke::fromJson);
    mask->accesa = readBool(value, "accesa", true);
    mask->invertita = readBool(value, "invertita", false);
    return mask;
}

// ---- DesignLayer ----

Json DesignLayer::toJson() const
{
    Json out = Json::object();
    out["id"] = toStd(id);
    out["name"] = toStd(name);
    out["visible"] = visible;
    out["opacity"] = opacity;
    out["blendMode"] = toStd(blendModeName(blendMode));
    out["alphaLock"] = alphaLock;
    out["clippingMask"] = clippingMask;
    out["isReferenceLayer"] = isReferenceLayer;
    if (const auto group = effectiveGroupId())
        out["groupId"] = toStd(*group);
    if (opacitaGruppo < 1)
        out["groupOpacity"] = opacitaGruppo;
    if (fusioneGruppo != ImageBlendMode::normal)
        out["groupBlend"] = toStd(blendModeName(fusioneGruppo));
    out["layerKind"] = toStd(DesignLayerKindCodec::name(layerKind));
    if (parentLayerId && !parentLayerId->isEmpty())
        out["parentLayerId"] = toStd(*parentLayerId);
    Json list = Json::array();
    for (const DrawStrokePtr& stroke : strokes)
        list.push_back(stroke->toJson());
    out["strokes"] = std::move(list);
    list = Json::array();
    for (const MachineStrokePtr& stroke : machineStrokes)
        list.push_back(stroke->toJson());
    out["machineStrokes"] = std::move(list);
    list = Json::array();
    for (const TextElementPtr& text : texts)
        list.push_back(text->toJson());
    out["texts"] = std::move(list);
    list = Json::array();
    for (const ImageElementPtr& image : images)
        list.push_back(image->toJson());
    out["images"] = std::move(list);
    if (maschera)
        out["maschera"] = maschera->toJson();
    return out;
}

DesignLayer DesignLayer::fromJson(const Json& record)
{
    if (!record.is_object())
        throw RecordFormatError("design record: a layer must be an object");
    Options o;
    o.strokes = decodeObjects<DrawStroke>(readArray(record, "strokes"), limits::kMaxStrokesPerList,
                                          &DrawStroke::fromJson);
    o.machineStrokes = decodeObjects<MachineStroke>(readArray(record, "machineStrokes"),
                                                    limits::kMaxMachineStrokesPerLayer, &MachineStroke::fromJson);
    o.texts = decodeObjects<TextElement>(readArray(record, "texts"), limits::kMaxTextsPerLayer, &TextElement::fromJson);
    o.images = decodeObjects<ImageElement>(readArray(record, "images"), limits::kMaxImagesPerLayer,
                                           &ImageElement::fromJson);
    o.visible = readBool(record, "visible", true);
    o.opacity = readReal(record, "opacity", 1);
    o.blendMode = blendModeFromName(readOptionalString(record, "blendMode", limits::kMaxIdLength));
    o.alphaLock = readBool(record, "alphaLock", false);
    o.clippingMask = readBool(record, "clippingMask", false);
    o.isReferenceLayer = readBool(record, "isReferenceLayer", false);
    o.groupId = trimmedIdentifier(record, "groupId");
    o.opacitaGruppo = clampReal(readReal(record, "groupOpacity", 1), 0, 1);
    o.fusioneGruppo = blendModeFromName(readOptionalString(record, "groupBlend", limits::kMaxIdLength));
    o.layerKind = DesignLayerKindCodec::fromName(readOptionalString(record, "layerKind", limits::kMaxIdLength));
    // Ink layers come back from a file as draft layers.
    if (o.layerKind == DesignLayerKind::ink)
        o.layerKind = DesignLayerKind::draft;
    o.parentLayerId = trimmedIdentifier(record, "parentLayerId");
    if (const auto it = record.find("maschera"); it != record.end())
        o.maschera = MascheraLivello::fromJson(*it);
    o.id = readRecordId(record, "id");
    return DesignLayer(readString(record, "name", QStringLiteral("Layer"), limits::kMaxNameLength), std::move(o));
}

Json DesignLayer::encodeLayers(const std::vector<DesignLayerPtr>& layers)
{
    Json out = Json::array();
    for (const DesignLayerPtr& layer : layers)
        out.push_back(layer->toJson());
    return out;
}

std::vector<DesignLayerPtr> DesignLayer::decodeLayers(const Json& list)
{
    if (!list.is_array())
        return {};
    return decodeObjects<DesignLayer>(&list, limits::kMaxLayersPerList, &DesignLayer::fromJson);
}

} // namespace veldc
