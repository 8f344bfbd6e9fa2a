#pragma once
// Stamp geometry by brush kind, computed on the CPU exactly as the GPU engine places and
// sizes its stamps: radius and step of each kind, turning, jitter and scatter of one stamp.
// Lengths are engine-layer pixels, angles radians. Pure functions.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <stdexcept>

namespace veldc::canvas {

// The engine's brush kinds, in index order.
enum class GpuBrushKind {
    technicalPen, pencil, airbrush, roundLiner, eraser, texturedStamp, lavaggio, pennarello,
    pennarelloPelle, pennino, puntini, frusta, schizzi, graffio, sumi, riempimento, motivo,
    sfumino, acquerello, carboncino, inchiostroSecco, inchiostratore, bagnato
};

// One stamp as stamp placement emits it.
struct Timbro {
    double x = 0;
    double y = 0;
    double pressure = 1; // at least 0.05
    double tilt = 0;
    double azimuth = 0;
    double rand = 0;      // the stamp's own random number in [0, 1)
    double direction = 0; // the path's angle at the stamp
    double distance = 0;  // path length from the first stamp
    double seed = 0;      // the stroke's seed fraction

    // "Timbro(x, y, p:pressure)" with two, two and three decimals.
    QString toString() const;
};

// The fields of the engine's brush configuration the geometry reads.
struct ConfigTimbro {
    GpuBrushKind kind = GpuBrushKind::technicalPen;
    double baseRadius = 0.5;
    double sizeJitter = 0;
    double angleJitter = 0;
    double scatter = 0;
    bool followDirection = false;
    int footprint = 0;
    double clusterSpread = 0;
    double dotMicro = 0.24;
    double pelle = 0;
    double anni = 0;
};

class InvalidBrushKind : public std::invalid_argument {
public:
    InvalidBrushKind() : std::invalid_argument("kind: non è un pennello per stile") {}
};

struct GeometriaTimbro {
    QPointF centre;
    double radius = 0;
    double angle = 0;
    double pressure = 0.05;
    double tilt = 0;
    double minHalfExtent = 0;

    static GeometriaTimbro di(const Timbro& stamp, const ConfigTimbro& config);
    // The axis-aligned box holding the turned stamp.
    QRectF riquadro() const;
};

double inclinazioneMatita(double tilt);
double raggioTimbroMatita(double radius, double pressure, double tilt);
double raggioTimbroAerografo(double radius, double pressure, double tilt);
double raggioTimbroCarboncino(double radius, double pressure, double tilt);
double raggioTimbroAcquerello(double radius, double pressure);
double raggioTimbroInchiostroSecco(double radius, double pressure);
double raggioSegnoInchiostratore(double radius, double pressure);
double raggioTimbroInchiostratore(double radius, double pressure);
double raggioTimbroBagnato(double radius, double pressure);

bool isStyleKind(GpuBrushKind kind);
// Throw InvalidBrushKind for a kind that is not a style kind.
double raggioTimbroStile(GpuBrushKind kind, double radius, double pressure);
double passoStile(GpuBrushKind kind, double radius);
// The pattern cell shown at a distance along the stroke.
long long indiceMotivo(double distance, double radius);
bool seguePuntaLaDirezione(GpuBrushKind kind);

} // namespace veldc::canvas
