#pragma once
// Chosen zones: areas of the canvas built from rectangles, ovals and free outlines that
// confine drawing. Zones and pieces are immutable values; their three stored forms are the
// JSON form, the flat number form (sent to the GPU engine and kept in its replay blob) and
// the saved, named zone.

#include "vel_design_core/src/record_json.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veldc {

// Stored by index.
enum class FormaZona { rettangolo = 0, ovale = 1, contorno = 2 };

class PezzoZona {
public:
    PezzoZona(FormaZona forma, std::vector<QPointF> punti, bool togli = false);

    FormaZona forma() const { return m_forma; }
    const std::vector<QPointF>& punti() const { return m_punti; }
    bool togli() const { return m_togli; }

    // A rectangle or oval needs exactly two corners more than 0.000001 apart on both axes;
    // an outline needs three points or more.
    bool valido() const;
    // Only meaningful for a valid piece.
    QPainterPath percorso() const;
    // The corners (rectangle: top-left, top-right, bottom-right, bottom-left), 96 points of
    // an oval starting at its rightmost point, or the outline's own points.
    std::vector<QPointF> vertici() const;
    PezzoZona mappato(const std::function<QPointF(QPointF)>& map, bool soloAssi) const;

    bool operator==(const PezzoZona& other) const;
    std::size_t hashValue() const;

private:
    FormaZona m_forma;
    std::vector<QPointF> m_punti;
    bool m_togli;
};

class ZonaScelta {
public:
    ZonaScelta();
    explicit ZonaScelta(std::vector<PezzoZona> pezzi, bool invertita = false, double bordo = 0);

    const std::vector<PezzoZona>& pezzi() const { return *m_pezzi; }
    bool invertita() const { return m_invertita; }
    double bordo() const { return m_bordo; }
    // Whether two zones share one pieces list (operations that keep the pieces share it).
    bool sharesPiecesWith(const ZonaScelta& other) const { return m_pezzi == other.m_pezzi; }

    // True when no piece is both valid and added.
    bool vuota() const;
    // Pieces combined in order (union when added, difference when cut out); an inverted zone
    // is `bounds` minus that path.
    QPainterPath percorso(const QRectF& bounds) const;
    ZonaScelta mappata(const std::function<QPointF(QPointF)>& map, double scala = 1, bool soloAssi = false) const;
    ZonaScelta conBordo(double width) const;
    // An invalid piece gives the very same zone back.
    ZonaScelta conPezzo(const PezzoZona& pezzo) const;
    ZonaScelta invertitaAlContrario() const;

    Json toJson() const;
    // Tolerant: a value that is not an object gives none; bad pieces are skipped.
    static std::optional<ZonaScelta> fromJson(const Json& value);

    std::vector<float> aNumeri() const;
    // None when the list is malformed (or a count is not a finite number).
    static std::optional<ZonaScelta> daNumeri(const std::vector<double>& numbers);

    bool operator==(const ZonaScelta& other) const;

private:
    ZonaScelta(std::shared_ptr<const std::vector<PezzoZona>> pezzi, bool invertita, double bordo);

    std::shared_ptr<const std::vector<PezzoZona>> m_pezzi;
    bool m_invertita = false;
    double m_bordo = 0;
};

struct ZonaSalvata {
    QString nome;
    ZonaScelta zona;

    Json toJson() const;
    // None unless "nome" is a text and "zona" reads as a zone that is not empty.
    static std::optional<ZonaSalvata> fromJson(const Json& value);
    // The entries that read, in order; anything but a list gives an empty list.
    static std::vector<ZonaSalvata> listaDa(const Json& value);
};

} // namespace veldc
