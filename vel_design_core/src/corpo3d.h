#pragma once
// Values that tie a design to a body: the 3D body placed behind an image, the limb as a
// truncated cone, and the joints of the posable mannequin.

#include "vel_design_core/src/record_json.h"

#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

namespace veldc {

class Corpo3d {
public:
    // `file` names a body model; it must be a safe file name (see isSafeFileName).
    explicit Corpo3d(QString file, double imbardata = 0.35, double inclinazione = -0.15, double zoom = 1,
                     double cmPerUnita = 0, double pxPerUnita = 0, bool bloccata = false);

    const QString& file() const { return m_file; }
    double imbardata() const { return m_imbardata; }
    double inclinazione() const { return m_inclinazione; }
    double zoom() const { return m_zoom; }
    double cmPerUnita() const { return m_cmPerUnita; }
    double pxPerUnita() const { return m_pxPerUnita; }
    bool bloccata() const { return m_bloccata; }

    struct Modifiche {
        std::optional<double> imbardata, inclinazione, zoom, cmPerUnita, pxPerUnita;
        std::optional<bool> bloccata;
    };
    // The file never changes.
    Corpo3d copia(const Modifiche& modifiche) const;
    // The size in centimetres, or none while the body is not measured.
    std::optional<QSizeF> misuraCm(const QSizeF& sizePx) const;

    Json toJson() const;
    // None unless "file" is a non-empty safe file name; bad numbers take their defaults.
    static std::optional<Corpo3d> daJson(const Json& value);

private:
    QString m_file;
    double m_imbardata;
    double m_inclinazione;
    double m_zoom;
    double m_cmPerUnita;
    double m_pxPerUnita;
    bool m_bloccata;
};

class ArtoConoCm {
public:
    ArtoConoCm(double sopra, double sotto, double alt) : m_sopra(sopra), m_sotto(sotto), m_alt(alt) {}

    double sopra() const { return m_sopra; }
    double sotto() const { return m_sotto; }
    double alt() const { return m_alt; }

    // All three finite and above 0.
    bool valido() const;

    Json toJson() const;
    // Absent or non-numeric values read as 0; none unless the result is valid.
    static std::optional<ArtoConoCm> fromJson(const Json& value);

    bool operator==(const ArtoConoCm& other) const;

private:
    double m_sopra;
    double m_sotto;
    double m_alt;
};

enum class MannequinJointId {
    head, neck, chest, spine, pelvis, lShoulder, lElbow, lWrist, rShoulder, rElbow, rWrist,
    lHip, lKnee, lAnkle, rHip, rKnee, rAnkle
};

QString mannequinJointName(MannequinJointId joint);
std::optional<MannequinJointId> mannequinJointFromName(const QString& name);

} // namespace veldc
