#include "vel_design_core/src/campioni_dal_vivo.h"

#include "vel_design_core/src/record_limits.h"

#include <QtEndian>

#include <cstring>

namespace veldc {

QByteArray encodeFloat32Base64(const std::vector<double>& values)
{
    QByteArray bytes(static_cast<qsizetype>(values.size() * 4), Qt::Uninitialized);
    char* out = bytes.data();
    for (const double value : values) {
        const float f = static_cast<float>(value);
        quint32 bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        qToLittleEndian(bits, out);
        out += 4;
    }
    return bytes.toBase64();
}

std::optional<std::vector<double>> decodeFloat32Base64(const QByteArray& base64, std::size_t recordBytes,
                                                       std::size_t maxBytes)
{
    if (recordBytes == 0 || recordBytes % 4 != 0)
        return std::nullopt;
    // Four characters carry three bytes: bound the size before anything is allocated.
    const auto length = static_cast<std::size_t>(base64.size());
    if (length / 4 > maxBytes / 3 + 1)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray& bytes = decoded.decoded;
    const auto size = static_cast<std::size_t>(bytes.size());
    if (size > maxBytes || size % recordBytes != 0)
        return std::nullopt;
    std::vector<double> values;
    values.reserve(size / 4);
    for (std::size_t i = 0; i < size; i += 4) {
        const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + i);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    return values;
}

CampioniDalVivo::CampioniDalVivo(std::vector<double> colpi, std::array<QPointF, 3> riferimento)
    : m_colpi(std::move(colpi)), m_riferimento(riferimento)
{
}

Json CampioniDalVivo::toJson() const
{
    Json out = Json::object();
    out["v"] = 1;
    out["c"] = encodeFloat32Base64(m_colpi).toStdString();
    Json r = Json::array();
    for (const QPointF& p : m_riferimento) {
        r.push_back(p.x());
        r.push_back(p.y());
    }
    out["r"] = std::move(r);
    return out;
}

std::optional<CampioniDalVivo> CampioniDalVivo::fromJson(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto v = value.find("v");
    const auto c = value.find("c");
    const auto r = value.find("r");
    if (v == value.end() || !v->is_number() || v->get<double>() != 1)
        return std::nullopt;
    if (c == value.end() || !c->is_string() || r == value.end() || !r->is_array() || r->size() != 6)
        return std::nullopt;
    std::array<double, 6> refs{};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto number = finiteNumber((*r)[i]);
        if (!number)
            return std::nullopt;
        refs[i] = *number;
    }
    const std::string& text = c->get_ref<const std::string&>();
    auto samples = decodeFloat32Base64(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())),
                                       limits::kLiveSampleBytes, limits::kLiveSampleBytes * limits::kMaxLiveSamples);
    if (!samples)
        return std::nullopt;
    return CampioniDalVivo(std::move(*samples),
                           {QPointF(refs[0], refs[1]), QPointF(refs[2], refs[3]), QPointF(refs[4], refs[5])});
}

} // namespace veldc
