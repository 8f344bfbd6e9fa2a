#include "vel_design_core/src/image_element.h"

#include "vel_design_core/src/id_unico.h"
#include "vel_design_core/src/record_limits.h"

#include <cmath>
#include <deque>
#include <unordered_set>

namespace veldc {

namespace {

// Bounded so marks of long-gone images cannot pile up without end.
constexpr std::size_t kMaxMarkedResults = 4096;

struct ResultMarks {
    std::unordered_set<qint64> keys;
    std::deque<qint64> order;
};

ResultMarks& resultMarks()
{
    static ResultMarks marks;
    return marks;
}

std::optional<QSizeF> artoStesoFromJson(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto side = [&value](const char* key) {
        const auto it = value.find(key);
        return it == value.end() ? 0.0 : finiteNumber(*it).value_or(0.0);
    };
    const double w = side("w");
    const double h = side("h");
    if (!(w > 0) || !(h > 0))
        return std::nullopt;
    return QSizeF(w, h);
}


} // namespace

bool FotoPila::segnaRisultato(const QImage& image)
{
    if (image.isNull())
        return false;
    ResultMarks& marks = resultMarks();
    if (marks.keys.insert(image.cacheKey()).second) {
        marks.order.push_back(image.cacheKey());
        if (marks.order.size() > kMaxMarkedResults) {
            marks.keys.erase(marks.order.front());
            marks.order.pop_front();
        }
    }
    return true;
}

bool FotoPila::eRisultato(const QImage& image)
{
    return !image.isNull() && resultMarks().keys.contains(image.cacheKey());
}

std::shared_ptr<const FotoRegolazioni> ImageElement::emptyRegolazioni()
{
    static const auto empty = std::make_shared<const FotoRegolazioni>();
    return empty;
}

ImageElement::ImageElement(QPointF position_, QSizeF size_, QImage image_)
    : ImageElement(position_, size_, std::move(image_), Options{})
{
}

ImageElement::ImageElement(QPointF position_, QSizeF size_, QImage image_, Options o)
    : position(position_), size(size_), image(std::move(image_)), url(std::move(o.url)),
      id(o.id ? *o.id : idUnico(QStringLiteral("img"))), opacity(o.opacity), rotation(o.rotation), flipX(o.flipX),
      flipY(o.flipY), blendMode(o.blendMode), locked(o.locked), role(o.role), depthOrder(o.depthOrder),
      aiJobId(std::move(o.aiJobId)), aiSessionId(std::move(o.aiSessionId)), artoStesoCm(o.artoStesoCm),
      artoCono(o.artoCono), corpo3d(std::move(o.corpo3d)), regolazioni(emptyRegolazioni())
{
}

ImageElement ImageElement::duplicate() const
{
    ImageElement copy(position + QPointF(20, 20), size, image,
                      Options{.url = url, .id = std::nullopt, .opacity = opacity, .rotation = rotation, .flipX = flipX,
                              .flipY = flipY, .blendMode = blendMode, .locked = locked, .role = role,
                              .depthOrder = depthOrder, .aiJobId = aiJobId, .aiSessionId = aiSessionId,
                              .artoStesoCm = artoStesoCm, .artoCono = artoCono, .corpo3d = corpo3d});
    copy.fotoDiPartenza = fotoDiPartenza;
    copy.fotoId = fotoId;
    copy.regolazioni = regolazioni;
    copy.pixelSuDisco = pixelSuDisco;
    return copy;
}

ImageElement ImageElement::copia(std::optional<QPointF> at) const
{
    ImageElement copy = duplicate();
    copy.position = at.value_or(position);
    return copy;
}

QRectF ImageElement::rect() const
{
    return QRectF(position, size);
}

bool ImageElement::haRegolazioni() const
{
    return !fotoDiPartenza.isNull() && regolazioni && !regolazioni->empty();
}

bool ImageElement::regolazioniVive() const
{
    return haRegolazioni() && FotoPila::eRisultato(image);
}

void ImageElement::updateMostlyOutsideSheet(double outsideShare)
{
    if (outsideShare >= 0.6)
        mostlyOutsideSheet = true;
    else if (outsideShare <= 0.4)
        mostlyOutsideSheet = false;
}

Json ImageElement::toJson() const
{
    Json out = Json::object();
    out["id"] = toStd(id);
    out["x"] = position.x();
    out["y"] = position.y();
    out["w"] = size.width();
    out["h"] = size.height();
    out["opacity"] = opacity;
    out["rotation"] = rotation;
    out["flipX"] = flipX;
    out["flipY"] = flipY;
    out["blend"] = toStd(blendModeName(blendMode));
    out["locked"] = locked;
    out["role"] = toStd(imageRoleName(role));
    out["depthOrder"] = depthOrder;
    out["url"] = url ? Json(toStd(*url)) : Json(nullptr);
    if (aiJobId)
        out["aiJobId"] = toStd(*aiJobId);
    if (aiSessionId)
        out["aiSessionId"] = toStd(*aiSessionId);
    if (artoStesoCm)
        out["artoStesoCm"] = Json{{"w", artoStesoCm->width()}, {"h", artoStesoCm->height()}};
    if (artoCono)
        out["artoCono"] = artoCono->toJson();
    if (corpo3d)
        out["corpo3d"] = corpo3d->toJson();
    return out;
}

ImageElement ImageElement::fromJson(const Json& record)
{
    if (!record.is_object())
        throw RecordFormatError("design record: an image must be an object");
    using limits::kMaxCoordinate;
    using limits::kMaxLength;
    const QPointF at(clampReal(readReal(record, "x", 0), -kMaxCoordinate, kMaxCoordinate),
                     clampReal(readReal(record, "y", 0), -kMaxCoordinate, kMaxCoordinate));
    const QSizeF sz(clampReal(readReal(record, "w", 100), limits::kMinImageSide, kMaxLength),
                    clampReal(readReal(record, "h", 100), limits::kMinImageSide, kMaxLength));
    Options o;
    o.id = readRecordId(record, "id");
    o.opacity = readReal(record, "opacity", 1);
    o.rotation = readReal(record, "rotation", 0);
    o.flipX = readBool(record, "flipX", false);
    o.flipY = readBool(record, "flipY", false);
    o.blendMode = blendModeFromName(readOptionalString(record, "blend", limits::kMaxIdLength));
    o.locked = readBool(record, "locked", false);
    o.role = imageRoleFromName(readOptionalString(record, "role", limits::kMaxIdLength));
    o.depthOrder = readReal(record, "depthOrder", 0);
    o.url = readOptionalString(record, "url", limits::kMaxUrlLength);
    o.aiJobId = readOptionalString(record, "aiJobId", limits::kMaxIdLength);
    o.aiSessionId = readOptionalString(record, "aiSessionId", limits::kMaxIdLength);
    if (const auto it = record.find("artoStesoCm"); it != record.end())
        o.artoStesoCm = artoStesoFromJson(*it);
    if (const auto it = record.find("artoCono"); it != record.end())
        o.artoCono = ArtoConoCm::fromJson(*it);
    if (const auto it = record.find("corpo3d"); it != record.end())
        o.corpo3d = Corpo3d::daJson(*it);
    return ImageElement(at, sz, QImage(), std::move(o));
}

} // namespace veldc
