#include "vel_design_core/src/canvas/geometria_timbro.h"

#include "vel_design_core/src/canvas/ago_come_gpu.h"

#include <algorithm>
#include <cmath>

namespace veldc::canvas {

namespace {

double pressureOf(double p)
{
    return std::clamp(p, 0.05, 1.0);
}

double tiltOf(double t)
{
    return std::clamp(t, 0.0, 1.0);
}

double frac(double x)
{
    return x - std::floor(x);
}

} // namespace

QString Timbro::toString() const
{
    return QStringLiteral("Timbro(%1, %2, p:%3)")
        .arg(QString::number(x, 'f', 2), QString::number(y, 'f', 2), QString::number(pressure, 'f', 3));
}

double inclinazioneMatita(double tilt)
{
    const double u = std::clamp((tiltOf(tilt) - 0.45) / (0.95 - 0.45), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

double raggioTimbroMatita(double r, double p, double t)
{
    return r * (0.8 + 0.2 * pressureOf(p)) * (1 + 2.5 * inclinazioneMatita(t));
}

double raggioTimbroAerografo(double r, double p, double t)
{
    return 3 * r * (0.85 + 0.15 * pressureOf(p)) * (1 + 0.5 * tiltOf(t));
}

double raggioTimbroCarboncino(double r, double p, double t)
{
    return r * (0.8 + 0.2 * pressureOf(p)) * (1 + 1.4 * tiltOf(t));
}

double raggioTimbroAcquerello(double r, double p)
{
    return r * (0.55 + 0.45 * pressureOf(p));
}

double raggioTimbroInchiostroSecco(double r, double p)
{
    return r * (0.3 + 0.7 * pressureOf(p));
}

double raggioSegnoInchiostratore(double r, double p)
{
    return r * (0.1 + 0.9 * pressureOf(p));
}

double raggioTimbroInchiostratore(double r, double p)
{
    return raggioSegnoInchiostratore(r, p) + 0.5;
}

double raggioTimbroBagnato(double r, double p)
{
    return r * (0.3 + 0.7 * pressureOf(p));
}

bool isStyleKind(GpuBrushKind kind)
{
    switch (kind) {
    case GpuBrushKind::lavaggio:
    case GpuBrushKind::pennarello:
    case GpuBrushKind::pennarelloPelle:
    case GpuBrushKind::pennino:
    case GpuBrushKind::puntini:
    case GpuBrushKind::frusta:
    case GpuBrushKind::schizzi:
    case GpuBrushKind::graffio:
    case GpuBrushKind::sumi:
    case GpuBrushKind::motivo:
    case GpuBrushKind::sfumino: return true;
    default: return false;
    }
}

double raggioTimbroStile(GpuBrushKind kind, double r, double pressure)
{
    const double p = pressureOf(pressure);
    switch (kind) {
    case GpuBrushKind::lavaggio: return r * (0.7 + 0.3 * p);
    case GpuBrushKind::pennarello: return r * (0.85 + 0.15 * p);
    case GpuBrushKind::pennarelloPelle: return r * (0.8 + (1 - 0.8) * p);
    case GpuBrushKind::pennino: return r * (0.4 + 0.6 * p);
    case GpuBrushKind::puntini:
    case GpuBrushKind::frusta:
    case GpuBrushKind::graffio:
    case GpuBrushKind::sfumino: return r;
    case GpuBrushKind::schizzi: return r * (0.8 + 0.2 * p);
    case GpuBrushKind::sumi: return r * (0.25 + 0.75 * p);
    case GpuBrushKind::motivo: return 1.8 * r;
    default: throw InvalidBrushKind();
    }
}

double passoStile(GpuBrushKind kind, double r)
{
    switch (kind) {
    case GpuBrushKind::lavaggio: return std::max(0.15 * r, 2.0);
    case GpuBrushKind::pennarello: return std::max(0.06 * r, 0.5);
    case GpuBrushKind::pennarelloPelle: return std::max(0.08 * r, 0.5);
    case GpuBrushKind::pennino: return std::max(0.04 * r, 0.3);
    case GpuBrushKind::puntini:
    case GpuBrushKind::frusta: return std::max(0.5 * r, 1.0);
    case GpuBrushKind::schizzi: return std::max(0.6 * r, 2.0);
    case GpuBrushKind::graffio: return std::max(0.1 * r, 0.5);
    case GpuBrushKind::sumi: return std::max(0.06 * r, 0.5);
    case GpuBrushKind::motivo: return std::max(1.8 * r, 1.0);
    case GpuBrushKind::sfumino: return std::max(0.25 * r, 1.0);
    default: throw InvalidBrushKind();
    }
}

long long indiceMotivo(double distance, double radius)
{
    return std::llround(distance / passoStile(GpuBrushKind::motivo, radius));
}

bool seguePuntaLaDirezione(GpuBrushKind kind)
{
    return kind == GpuBrushKind::graffio || kind == GpuBrushKind::sumi || kind == GpuBrushKind::motivo
           || kind == GpuBrushKind::inchiostroSecco || kind == GpuBrushKind::bagnato;
}

GeometriaTimbro GeometriaTimbro::di(const Timbro& stamp, const ConfigTimbro& c)
{
    const double p = pressureOf(stamp.pressure);
    const double t = tiltOf(stamp.tilt);
    const double r = c.baseRadius;
    const bool cluster = c.footprint != 0 && c.clusterSpread >= 0.001;
    double radius = 0;
    switch (c.kind) {
    case GpuBrushKind::technicalPen: radius = r * (0.45 * p + 0.55) * (p > 0.75 ? 1 + 0.4 * (p - 0.75) : 1.0); break;
    case GpuBrushKind::pencil: radius = raggioTimbroMatita(r, p, t); break;
    case GpuBrushKind::airbrush: radius = raggioTimbroAerografo(r, p, t); break;
    case GpuBrushKind::roundLiner: {
        const double k = cluster ? 1.0 : 0.12 * p + 1.42;
        const double g = c.footprint >= 10 ? c.clusterSpread * 0.5
                                           : (!cluster ? 0.24 : std::max(c.dotMicro, 0.02));
        radius = r * (0.45 * p + 0.55) * k * (1 + 0.2 * std::clamp(c.pelle, 0.0, 1.0)) * (1 + crescitaAnniUv(c.anni, g));
        break;
    }
    case GpuBrushKind::eraser:
    case GpuBrushKind::texturedStamp:
    case GpuBrushKind::riempimento: radius = r * (0.45 * p + 0.55); break;
    case GpuBrushKind::acquerello: radius = raggioTimbroAcquerello(r, p); break;
    case GpuBrushKind::carboncino: radius = raggioTimbroCarboncino(r, p, t); break;
    case GpuBrushKind::inchiostroSecco: radius = raggioTimbroInchiostroSecco(r, p); break;
    case GpuBrushKind::inchiostratore: radius = raggioTimbroInchiostratore(r, p); break;
    case GpuBrushKind::bagnato: radius = raggioTimbroBagnato(r, p); break;
    default: radius = raggioTimbroStile(c.kind, r, p); break;
    }
    const double j1 = frac(7919.66 * stamp.rand);
    const double j2 = frac(104729.13 * stamp.rand);
    if (c.sizeJitter > 0)
        radius *= 1 - c.sizeJitter * j2;
    const double base = (c.followDirection || seguePuntaLaDirezione(c.kind)) ? stamp.direction : 0.0;
    const double offset = c.kind == GpuBrushKind::pennarello ? 0.7853981633974483
                          : c.kind == GpuBrushKind::pennino  ? 0.5235987755982988
                                                             : 0.0;
    const double angle = base + offset + (stamp.rand - 0.5) * 2 * c.angleJitter;
    QPointF centre(stamp.x, stamp.y);
    if (c.scatter > 0)
        centre += QPointF((j1 - 0.5) * 2 * c.scatter * radius, (j2 - 0.5) * 2 * c.scatter * radius);
    const double minHalf = c.kind == GpuBrushKind::pennino && radius < 1 ? 1.5 : 0.0;
    return GeometriaTimbro{centre, radius, angle, p, t, minHalf};
}

QRectF GeometriaTimbro::riquadro() const
{
    const double half = std::max(radius * (std::abs(std::cos(angle)) + std::abs(std::sin(angle))), minHalfExtent);
    return QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
}

} // namespace veldc::canvas
