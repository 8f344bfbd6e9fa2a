#include "platform/maps/map_style.h"

#include <QDebug>

namespace velplat {

namespace {

using json = nlohmann::ordered_json;

const json kNull = nullptr;

const json& member(const json& object, const char* name)
{
    if (object.is_object()) {
        const auto it = object.find(name);
        if (it != object.end())
            return *it;
    }
    return kNull;
}

QStringList tileTemplates(const json& list, const QUrl& base)
{
    QStringList templates;
    if (!list.is_array())
        return templates;
    for (const json& entry : list) {
        if (!entry.is_string())
            continue;
        // Kept as text: QUrl percent-encodes the {z}/{x}/{y} placeholders, put back after resolving.
        const QString text = QString::fromStdString(entry.get<std::string>());
        if (!QUrl(text).isRelative()) {
            templates << text;
            continue;
        }
        QString resolved = base.resolved(QUrl(text)).toString();
        for (const char* name : {"z", "x", "y"}) {
            const QString placeholder = QStringLiteral("{%1}").arg(QLatin1String(name));
            resolved.replace(QStringLiteral("%7B%1%7D").arg(QLatin1String(name)), placeholder, Qt::CaseInsensitive);
        }
        templates << resolved;
    }
    return templates;
}

int zoomOf(const json& value, int fallback)
{
    return value.is_number() ? static_cast<int>(value.get<double>()) : fallback;
}

json parseJson(const QByteArray& bytes, const char* what)
{
    try {
        return json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const json::exception& error) {
        throw MapStyleError(std::string(what) + " is not JSON: " + error.what());
    }
}

void checkAnswer(const velplat::HttpResponse& response, const QUrl& address)
{
    if (response.status < 200 || response.status > 299)
        throw MapStyleError("status " + std::to_string(response.status) + " for " + address.toString().toStdString());
}

} // namespace

const json& StyleLayer::paintValue(const char* name) const
{
    return member(paint, name);
}

const json& StyleLayer::layoutValue(const char* name) const
{
    return member(layout, name);
}

const MapSource* MapStyle::source(const std::string& wanted) const
{
    for (const MapSource& candidate : sources) {
        if (candidate.name == wanted)
            return &candidate;
    }
    return nullptr;
}

MapStyle parseMapStyle(const QByteArray& document, const QUrl& address, MapStyleOptions options)
{
    const json root = parseJson(document, "the style");
    if (!root.is_object() || !root.contains("layers") || !root["layers"].is_array())
        throw MapStyleError("the style has no layer list");
    MapStyle style;
    if (root.contains("name") && root["name"].is_string())
        style.name = root["name"].get<std::string>();

    const json& sources = member(root, "sources");
    if (sources.is_object()) {
        for (const auto& [name, source] : sources.items()) {
            if (member(source, "type") != "vector") {
                if (options.logging)
                    qDebug().noquote() << "[maps] source" << QString::fromStdString(name) << "skipped: not a vector source";
                continue;
            }
            MapSource made;
            made.name = name;
            made.tiles = tileTemplates(member(source, "tiles"), address);
            if (made.tiles.isEmpty() && member(source, "url").is_string())
                made.tileJson = address.resolved(QUrl(QString::fromStdString(member(source, "url").get<std::string>())));
            made.minZoom = zoomOf(member(source, "minzoom"), made.minZoom);
            made.maxZoom = zoomOf(member(source, "maxzoom"), made.maxZoom);
            style.sources.push_back(std::move(made));
        }
    }

    for (const json& layer : root["layers"]) {
        const json& typeValue = member(layer, "type");
        const std::string id = member(layer, "id").is_string() ? member(layer, "id").get<std::string>() : std::string();
        const std::string type = typeValue.is_string() ? typeValue.get<std::string>() : std::string();
        StyleLayer made;
        if (type == "background")
            made.type = StyleLayerType::Background;
        else if (type == "fill")
            made.type = StyleLayerType::Fill;
        else if (type == "line")
            made.type = StyleLayerType::Line;
        else if (type == "symbol")
            made.type = StyleLayerType::Symbol;
        else {
            if (options.logging)
                qDebug().noquote() << "[maps] layer" << QString::fromStdString(id) << "skipped: type" << QString::fromStdString(type);
            continue;
        }
        made.id = id;
        if (member(layer, "source").is_string())
            made.source = member(layer, "source").get<std::string>();
        if (member(layer, "source-layer").is_string())
            made.sourceLayer = member(layer, "source-layer").get<std::string>();
        if (member(layer, "minzoom").is_number())
            made.minZoom = member(layer, "minzoom").get<double>();
        if (member(layer, "maxzoom").is_number())
            made.maxZoom = member(layer, "maxzoom").get<double>();
        made.filter = member(layer, "filter");
        if (member(layer, "paint").is_object())
            made.paint = member(layer, "paint");
        if (member(layer, "layout").is_object())
            made.layout = member(layer, "layout");
        made.visible = made.layoutValue("visibility") != "none";
        if (made.type != StyleLayerType::Background && !style.source(made.source)) {
            if (options.logging)
                qDebug().noquote() << "[maps] layer" << QString::fromStdString(id) << "skipped: no vector source"
                                   << QString::fromStdString(made.source);
            continue;
        }
        style.layers.push_back(std::move(made));
    }
    return style;
}

QCoro::Task<MapStyle> readMapStyle(std::shared_ptr<vl::ClientHttp> client, QUrl address, MapStyleOptions options)
{
    const velplat::HttpResponse answer = co_await client->send(client->request("GET", address));
    checkAnswer(answer, address);
    MapStyle style = parseMapStyle(answer.body, address, options);
    for (MapSource& source : style.sources) {
        if (!source.tiles.isEmpty() || source.tileJson.isEmpty())
            continue;
        const QUrl tileJson = source.tileJson;
        const velplat::HttpResponse described = co_await client->send(client->request("GET", tileJson));
        checkAnswer(described, tileJson);
        const json info = parseJson(described.body, "the TileJSON");
        source.tiles = tileTemplates(member(info, "tiles"), tileJson);
        source.minZoom = zoomOf(member(info, "minzoom"), source.minZoom);
        source.maxZoom = zoomOf(member(info, "maxzoom"), source.maxZoom);
        if (source.tiles.isEmpty())
            throw MapStyleError("the TileJSON of source " + source.name + " lists no tiles");
    }
    co_return style;
}

} // namespace velplat
