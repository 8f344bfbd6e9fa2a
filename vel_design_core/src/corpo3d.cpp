#include "vel_design_core/src/corpo3d.h"

#include <cmath>

namespace veldc {

namespace {

constexpr std::array<const char*, 17> kJointNames = {
    "head", "neck", "chest", "spine", "pelvis", "lShoulder", "lElbow", "lWrist", "rShoulder",
    "rElbow", "rWrist", "lHip", "lKnee", "lAnkle", "rHip", "rKnee", "rAnkle"};

bool positive(double value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

Corpo3d::Corpo3d(QString file, double imbardata, double inclinazione, double zoom, double cmPerUnita,
                 double pxPerUnita, bool bloccata)
    : m_file(std::move(file)), m_imbardata(imbardata), m_inclinazione(inclinazione), m_zoom(zoom),
      m_cmPerUnita(cmPerUnita), m_pxPerUnita(pxPerUnita), m_bloccata(bloccata)
{
}

Corpo3d Corpo3d::copia(const Modifiche& m) const
{
    return Corpo3d(m_file, m.imbardata.value_or(m_imbardata), m.inclinazione.value_or(m_inclinazione),
                   m.zoom.value_or(m_zoom), m.cmPerUnita.value_or(m_cmPerUnita), m.pxPerUnita.value_or(m_pxPerUnita),
                   m.bloccata.value_or(m_bloccata));
}

std::optional<QSizeF> Corpo3d::misuraCm(const QSizeF& sizePx) const
{
    if (!(m_cmPerUnita > 0) || !(m_pxPerUnita > 0))
        return std::nullopt;
    const double factor = m_cmPerUnita / m_pxPerUnita;
    return QSizeF(sizePx.width() * factor, sizePx.height() * factor);
}

Json Corpo3d::toJson() const
{
    Json out = Json::object();
    out["file"] = toStd(m_file);
    out["imbardata"] = m_imbardata;
    out["inclinazione"] = m_inclinazione;
    out["zoom"] = m_zoom;
    out["cmPerUnita"] = m_cmPerUnita;
    out["pxPerUnita"] = m_pxPerUnita;
    if (m_bloccata)
        out["bloccata"] = true;
    return out;
}

std::optional<Corpo3d> Corpo3d::daJson(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto file = value.find("file");
    if (file == value.end() || !file->is_string())
        return std::nullopt;
    const QString name = fromStd(file->get_ref<const std::string&>());
    // The name picks a model file, so only plain file names are taken.
    if (name.isEmpty() || !isSafeFileName(name))
        return std::nullopt;
    const auto number = [&value](const char* key, double fallback) {
        const auto it = value.find(key);
        return it == value.end() ? fallback : finiteNumber(*it).value_or(fallback);
    };
    const auto locked = value.find("bloccata");
    return Corpo3d(name, number("imbardata", 0.35), number("inclinazione", -0.15), number("zoom", 1),
                   number("cmPerUnita", 0), number("pxPerUnita", 0),
                   locked != value.end() && locked->is_boolean() && locked->get<bool>());
}

bool ArtoConoCm::valido() const
{
    return positive(m_sopra) && positive(m_sotto) && positive(m_alt);
}

Json ArtoConoCm::toJson() const
{
    Json out = Json::object();
    out["sopra"] = m_sopra;
    out["sotto"] = m_sotto;
    out["alt"] = m_alt;
    return out;
}

std::optional<ArtoConoCm> ArtoConoCm::fromJson(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto number = [&value](const char* key) {
        const auto it = value.find(key);
        return it == value.end() || it->is_null() ? 0.0 : finiteNumber(*it).value_or(0.0);
    };
    ArtoConoCm cone(number("sopra"), number("sotto"), number("alt"));
    if (!cone.valido())
        return std::nullopt;
    return cone;
}

bool ArtoConoCm::operator==(const ArtoConoCm& other) const
{
    return m_sopra == other.m_sopra && m_sotto == other.m_sotto && m_alt == other.m_alt;
}

QString mannequinJointName(MannequinJointId joint)
{
    return QLatin1String(kJointNames.at(static_cast<std::size_t>(joint)));
}

std::optional<MannequinJointId> mannequinJointFromName(const QString& name)
{
    for (std::size_t i = 0; i < kJointNames.size(); ++i) {
        if (name == QLatin1String(kJointNames[i]))
            return static_cast<MannequinJointId>(i);
    }
    return std::nullopt;
}

} // namespace veldc
