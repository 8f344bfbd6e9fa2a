#include "vel_design_core/src/zona_scelta.h"

#include "vel_design_core/src/record_limits.h"

#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace veldc {

namespace {

constexpr double kMinSpan = 0.000001;
constexpr int kOvalVertices = 96;

QRectF boxOf(const std::vector<QPointF>& points)
{
    return QRectF(points[0], points[1]).normalized();
}

void hashCombine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

// ---- PezzoZona ----

PezzoZona::PezzoZona(FormaZona forma, std::vector<QPointF> punti, bool togli)
    : m_forma(forma), m_punti(std::move(punti)), m_togli(togli)
{
}

bool PezzoZona::valido() const
{
    if (m_forma == FormaZona::contorno)
        return m_punti.size() >= 3;
    if (m_punti.size() != 2)
        return false;
    return std::abs(m_punti[0].x() - m_punti[1].x()) > kMinSpan
        && std::abs(m_punti[0].y() - m_punti[1].y()) > kMinSpan;
}

QPainterPath PezzoZona::percorso() const
{
    QPainterPath path;
    switch (m_forma) {
    case FormaZona::rettangolo:
        if (m_punti.size() >= 2)
            path.addRect(boxOf(m_punti));
        break;
    case FormaZona::ovale:
        if (m_punti.size() >= 2)
            path.addEllipse(boxOf(m_punti));
        break;
    case FormaZona::contorno:
        if (!m_punti.empty()) {
            path.addPolygon(QPolygonF(QList<QPointF>(m_punti.begin(), m_punti.end())));
            path.closeSubpath();
        }
        break;
    }
    return path;
}

std::vector<QPointF> PezzoZona::vertici() const
{
    if (m_forma == FormaZona::contorno || m_punti.size() != 2)
        return m_punti;
    const QRectF box = boxOf(m_punti);
    if (m_forma == FormaZona::rettangolo)
        return {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    std::vector<QPointF> points;
    points.reserve(kOvalVertices);
    const QPointF centre = box.center();
    for (int i = 0; i < kOvalVertices; ++i) {
        const double angle = i * 2 * std::numbers::pi / kOvalVertices;
        points.emplace_back(centre.x() + std::cos(angle) * box.width() / 2,
                            centre.y() + std::sin(angle) * box.height() / 2);
    }
    return points;
}

PezzoZona PezzoZona::mappato(const std::function<QPointF(QPointF)>& map, bool soloAssi) const
{
    const bool keepShape = soloAssi || m_forma == FormaZona::contorno;
    const std::vector<QPointF> source = keepShape ? m_punti : vertici();
    std::vector<QPointF> mapped;
    mapped.reserve(source.size());
    for (const QPointF& p : source)
        mapped.push_back(map(p));
    return PezzoZona(keepShape ? m_forma : FormaZona::contorno, std::move(mapped), m_togli);
}

bool PezzoZona::operator==(const PezzoZona& other) const
{
    if (m_forma != other.m_forma || m_togli != other.m_togli || m_punti.size() != other.m_punti.size())
        return false;
    for (std::size_t i = 0; i < m_punti.size(); ++i) {
        // Plain comparisons, so a NaN coordinate never compares equal.
        if (!(m_punti[i].x() == other.m_punti[i].x()) || !(m_punti[i].y() == other.m_punti[i].y()))
            return false;
    }
    return true;
}

std::size_t PezzoZona::hashValue() const
{
    std::size_t seed = std::hash<int>()(static_cast<int>(m_forma));
    hashCombine(seed, std::hash<bool>()(m_togli));
    for (const QPointF& p : m_punti) {
        hashCombine(seed, std::hash<double>()(p.x()));
        hashCombine(seed, std::hash<double>()(p.y()));
    }
    return seed;
}

// ---- ZonaScelta ----

ZonaScelta::ZonaScelta() : m_pezzi(std::make_shared<const std::vector<PezzoZona>>()) {}

ZonaScelta::ZonaScelta(std::vector<PezzoZona> pezzi, bool invertita, double bordo)
    : m_pezzi(std::make_shared<const std::vector<PezzoZona>>(std::move(pezzi))), m_invertita(invertita), m_bordo(bordo)
{
}

ZonaScelta::ZonaScelta(std::shared_ptr<const std::vector<PezzoZona>> pezzi, bool invertita, double bordo)
    : m_pezzi(std::move(pezzi)), m_invertita(invertita), m_bordo(bordo)
{
}

bool ZonaScelta::vuota() const
{
    for (const PezzoZona& p : *m_pezzi) {
        if (p.valido() && !p.togli())
            return false;
    }
    return true;
}

QPainterPath ZonaScelta::percorso(const QRectF& bounds) const
{
    QPainterPath path;
    bool started = false;
    for (const PezzoZona& p : *m_pezzi) {
        if (!p.valido())
            continue;
        if (!started) {
            started = true;
            if (!p.togli())
                path = p.percorso();
            continue;
        }
        path = p.togli() ? path.subtracted(p.percorso()) : path.united(p.percorso());
    }
    if (!m_invertita)
        return path;
    QPainterPath whole;
    whole.addRect(bounds);
    return whole.subtracted(path);
}

ZonaScelta ZonaScelta::mappata(const std::function<QPointF(QPointF)>& map, double scala, bool soloAssi) const
{
    std::vector<PezzoZona> pieces;
    pieces.reserve(m_pezzi->size());
    for (const PezzoZona& p : *m_pezzi)
        pieces.push_back(p.mappato(map, soloAssi));
    return ZonaScelta(std::move(pieces), m_invertita, m_bordo * scala);
}

ZonaScelta ZonaScelta::conBordo(double width) const
{
    const double bordo = std::isfinite(width) && width > 0 ? width : 0;
    return ZonaScelta(m_pezzi, m_invertita, bordo);
}

ZonaScelta ZonaScelta::conPezzo(const PezzoZona& pezzo) const
{
    if (!pezzo.valido())
        return *this;
    std::vector<PezzoZona> pieces = *m_pezzi;
    pieces.push_back(pezzo);
    return ZonaScelta(std::move(pieces), m_invertita, m_bordo);
}

ZonaScelta ZonaScelta::invertitaAlContrario() const
{
    return ZonaScelta(m_pezzi, !m_invertita, m_bordo);
}

bool ZonaScelta::operator==(const ZonaScelta& other) const
{
    if (m_invertita != other.m_invertita || !(m_bordo == other.m_bordo))
        return false;
    return *m_pezzi == *other.m_pezzi;
}

Json ZonaScelta::toJson() const
{
    Json out = Json::object();
    if (m_invertita)
        out["inv"] = true;
    if (m_bordo > 0)
        out["bordo"] = m_bordo;
    Json pieces = Json::array();
    for (const PezzoZona& p : *m_pezzi) {
        Json piece = Json::object();
        piece["f"] = static_cast<int>(p.forma());
        if (p.togli())
            piece["t"] = true;
        Json coords = Json::array();
        for (const QPointF& point : p.punti()) {
            coords.push_back(point.x());
            coords.push_back(point.y());
        }
        piece["p"] = std::move(coords);
        pieces.push_back(std::move(piece));
    }
    out["pezzi"] = std::move(pieces);
    return out;
}

std::optional<ZonaScelta> ZonaScelta::fromJson(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    std::vector<PezzoZona> pieces;
    const auto pezzi = value.find("pezzi");
    if (pezzi != value.end() && pezzi->is_array()) {
        for (const Json& entry : *pezzi) {
            if (pieces.size() >= limits::kMaxZonePieces)
                break;
            if (!entry.is_object())
                continue;
            const auto f = entry.find("f");
            const auto p = entry.find("p");
            if (f == entry.end() || !isJsonInteger(*f) || p == entry.end() || !p->is_array())
                continue;
            const qint64 shape = f->get<qint64>();
            if (shape < 0 || shape > 2 || p->size() % 2 != 0 || p->size() > 2 * limits::kMaxZonePiecePoints)
                continue;
            std::vector<QPointF> points;
            points.reserve(p->size() / 2);
            bool allNumbers = true;
            for (std::size_t i = 0; i < p->size(); i += 2) {
                const auto x = finiteNumber((*p)[i]);
                const auto y = finiteNumber((*p)[i + 1]);
                if (!x || !y) {
                    allNumbers = false;
                    break;
                }
                points.emplace_back(*x, *y);
            }
            if (!allNumbers)
                continue;
            const auto t = entry.find("t");
            const bool togli = t != entry.end() && t->is_boolean() && t->get<bool>();
            pieces.emplace_back(static_cast<FormaZona>(shape), std::move(points), togli);
        }
    }
    double bordo = 0;
    if (const auto b = value.find("bordo"); b != value.end()) {
        if (const auto number = finiteNumber(*b); number && *number > 0)
            bordo = *number;
    }
    const auto inv = value.find("inv");
    const bool invertita = inv != value.end() && inv->is_boolean() && inv->get<bool>();
    return ZonaScelta(std::move(pieces), invertita, bordo);
}

std::vector<float> ZonaScelta::aNumeri() const
{
    std::vector<float> out;
    out.push_back(m_invertita ? 1.0f : 0.0f);
    out.push_back(static_cast<float>(m_bordo));
    out.push_back(static_cast<float>(m_pezzi->size()));
    for (const PezzoZona& p : *m_pezzi) {
        out.push_back(static_cast<float>(static_cast<int>(p.forma())));
        out.push_back(p.togli() ? 1.0f : 0.0f);
        out.push_back(static_cast<float>(p.punti().size()));
        for (const QPointF& point : p.punti()) {
            out.push_back(static_cast<float>(point.x()));
            out.push_back(static_cast<float>(point.y()));
        }
    }
    return out;
}

std::optional<ZonaScelta> ZonaScelta::daNumeri(const std::vector<double>& numbers)
{
    const std::size_t size = numbers.size();
    if (size <= 2 || !std::isfinite(numbers[2]))
        return std::nullopt;
    const double count = std::round(numbers[2]);
    if (count < 0 || count > static_cast<double>(limits::kMaxZonePieces))
        return std::nullopt;
    const auto pieceCount = static_cast<std::size_t>(count);
    std::vector<PezzoZona> pieces;
    pieces.reserve(pieceCount);
    std::size_t pos = 3;
    for (std::size_t n = 0; n < pieceCount; ++n) {
        if (size - pos < 3)
            return std::nullopt;
        const double shape = numbers[pos];
        const double pointCount = numbers[pos + 2];
        if (!std::isfinite(shape) || !std::isfinite(pointCount))
            return std::nullopt;
        const double shapeIndex = std::round(shape);
        const double k = std::round(pointCount);
        if (shapeIndex < 0 || shapeIndex > 2 || k < 0)
            return std::nullopt;
        // Compared as reals before any allocation, so a huge count cannot overflow.
        const std::size_t remaining = size - pos - 3;
        if (2 * k > static_cast<double>(remaining))
            return std::nullopt;
        const auto points = static_cast<std::size_t>(k);
        const bool togli = numbers[pos + 1] >= 0.5;
        std::vector<QPointF> punti;
        punti.reserve(points);
        for (std::size_t i = 0; i < points; ++i)
            punti.emplace_back(numbers[pos + 3 + 2 * i], numbers[pos + 4 + 2 * i]);
        pieces.emplace_back(static_cast<FormaZona>(static_cast<int>(shapeIndex)), std::move(punti), togli);
        pos += 3 + 2 * points;
    }
    if (pos != size)
        return std::nullopt;
    const bool invertita = numbers[0] >= 0.5;
    const double bordo = std::isfinite(numbers[1]) && numbers[1] > 0 ? numbers[1] : 0;
    return ZonaScelta(std::move(pieces), invertita, bordo);
}

// ---- ZonaSalvata ----

Json ZonaSalvata::toJson() const
{
    Json out = Json::object();
    out["nome"] = toStd(nome);
    out["zona"] = zona.toJson();
    return out;
}

std::optional<ZonaSalvata> ZonaSalvata::fromJson(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto nome = value.find("nome");
    const auto zona = value.find("zona");
    if (nome == value.end() || !nome->is_string() || zona == value.end())
        return std::nullopt;
    auto read = ZonaScelta::fromJson(*zona);
    if (!read || read->vuota())
        return std::nullopt;
    QString name = fromStd(nome->get_ref<const std::string&>());
    name.truncate(limits::kMaxNameLength);
    return ZonaSalvata{name, std::move(*read)};
}

std::vector<ZonaSalvata> ZonaSalvata::listaDa(const Json& value)
{
    std::vector<ZonaSalvata> out;
    if (!value.is_array())
        return out;
    for (const Json& entry : value) {
        if (out.size() >= limits::kMaxZonePieces)
            break;
        if (auto saved = fromJson(entry))
            out.push_back(std::move(*saved));
    }
    return out;
}

} // namespace veldc
