#include "vel_design_core/src/drawing_models.h"

#include "vel_design_core/src/id_unico.h"

namespace veldc {

namespace {

qint64 defaultSeed()
{
    return currentMicrosSinceEpoch() & 0x7fffffff;
}

} // namespace

StrokePoint StrokePoint::spostato(QPointF at, std::optional<double> newAzimuth) const
{
    StrokePoint moved = *this;
    moved.position = at;
    if (newAzimuth)
        moved.azimuth = *newAzimuth;
    return moved;
}

DrawStroke::DrawStroke(QColor color_, std::vector<StrokePoint> points_, double width_)
    : DrawStroke(color_, std::move(points_), width_, Options{})
{
}

DrawStroke::DrawStroke(QColor color_, std::vector<StrokePoint> points_, double width_, Options o)
    : points(std::move(points_)), color(color_), width(width_), isEraser(o.isEraser), softEraser(o.softEraser),
      penSpeedOpacity(o.penSpeedOpacity), pressureWidth(o.pressureWidth), brushId(std::move(o.brushId)),
      smoothness(o.smoothness), widthScale(o.widthScale), opacityScale(o.opacityScale), wetMix(o.wetMix),
      seed(o.seed ? *o.seed : defaultSeed()), isMeasureQuote(o.isMeasureQuote),
      etichettaMisura(std::move(o.etichettaMisura)), aghi(o.aghi), pelle(o.pelle), agoPx(o.agoPx),
      dentroLaLinea(o.dentroLaLinea), zona(std::move(o.zona)), regolazioni(o.regolazioni)
{
}

DrawStroke DrawStroke::copyWith() const
{
    return copyWith(Changes{});
}

DrawStroke DrawStroke::copyWith(Changes c) const
{
    DrawStroke copy = *this;
    if (c.points)
        copy.points = std::move(*c.points);
    if (c.width)
        copy.width = *c.width;
    if (c.agoPx)
        copy.agoPx = c.agoPx;
    if (c.dentroLaLinea)
        copy.dentroLaLinea = *c.dentroLaLinea;
    if (c.zona)
        copy.zona = std::move(c.zona);
    copy.escapesSheet = false;
    copy.lifted = false;
    return copy;
}

std::shared_ptr<MascheraLivello> MascheraLivello::copia() const
{
    auto copy = std::make_shared<MascheraLivello>();
    copy->accesa = accesa;
    copy->invertita = invertita;
    copy->tratti.reserve(tratti.size());
    for (const DrawStrokePtr& stroke : tratti)
        copy->tratti.push_back(std::make_shared<DrawStroke>(stroke->copyWith()));
    return copy;
}

DesignLayer::DesignLayer(QString name_) : DesignLayer(std::move(name_), Options{}) {}

DesignLayer::DesignLayer(QString name_, Options o)
    : name(std::move(name_)), visible(o.visible), opacity(o.opacity), blendMode(o.blendMode), alphaLock(o.alphaLock),
      clippingMask(o.clippingMask), isReferenceLayer(o.isReferenceLayer), groupId(std::move(o.groupId)),
      opacitaGruppo(o.opacitaGruppo), fusioneGruppo(o.fusioneGruppo), layerKind(o.layerKind),
      parentLayerId(std::move(o.parentLayerId)), strokes(std::move(o.strokes)),
      machineStrokes(std::move(o.machineStrokes)), texts(std::move(o.texts)), images(std::move(o.images)),
      id(o.id ? *o.id : idUnico(QStringLiteral("layer"))), maschera(std::move(o.maschera))
{
}

std::optional<QString> DesignLayer::effectiveGroupId() const
{
    if (!groupId || groupId->isEmpty())
        return std::nullopt;
    return groupId;
}

namespace {

DesignLayer::Options propertiesOf(const DesignLayer& layer)
{
    DesignLayer::Options o;
    o.visible = layer.visible;
    o.opacity = layer.opacity;
    o.blendMode = layer.blendMode;
    o.alphaLock = layer.alphaLock;
    o.clippingMask = layer.clippingMask;
    o.isReferenceLayer = layer.isReferenceLayer;
    o.groupId = layer.groupId;
    o.opacitaGruppo = layer.opacitaGruppo;
    o.fusioneGruppo = layer.fusioneGruppo;
    o.layerKind = layer.layerKind;
    o.parentLayerId = layer.parentLayerId;
    o.maschera = layer.maschera ? layer.maschera->copia() : nullptr;
    return o;
}

} // namespace

DesignLayer DesignLayer::copyStructure(std::optional<QString> newName) const
{
    Options o = propertiesOf(*this);
    o.id = id;
    for (const DrawStrokePtr& stroke : strokes)
        o.strokes.push_back(std::make_shared<DrawStroke>(stroke->copyWith()));
    for (const MachineStrokePtr& stroke : machineStrokes)
        o.machineStrokes.push_back(std::make_shared<MachineStroke>(stroke->dots, stroke->color));
    for (const TextElementPtr& text : texts)
        o.texts.push_back(std::make_shared<TextElement>(text->copia(TextElement::nuovoId())));
    for (const ImageElementPtr& image : images)
        o.images.push_back(std::make_shared<ImageElement>(image->copia()));
    return DesignLayer(newName.value_or(name), std::move(o));
}

DesignLayer DesignLayer::duplicateShallow() const
{
    Options o = propertiesOf(*this);
    o.strokes = strokes;
    o.machineStrokes = machineStrokes;
    const QPointF offset(12, 12);
    for (const TextElementPtr& text : texts)
        o.texts.push_back(std::make_shared<TextElement>(text->copia(TextElement::nuovoId(), text->position + offset)));
    for (const ImageElementPtr& image : images)
        o.images.push_back(std::make_shared<ImageElement>(image->copia(image->position + offset)));
    return DesignLayer(name + QStringLiteral(" copy"), std::move(o));
}

} // namespace veldc
