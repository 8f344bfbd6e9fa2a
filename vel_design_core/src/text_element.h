#pragma once
// A text placed on a layer. A plain mutable record; the text tools change it in place. How it
// is laid out and painted belongs to the text layout.

#include "vel_design_core/src/design_enums.h"
#include "vel_design_core/src/record_json.h"

#include <QColor>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

namespace veldc {

struct TextElement {
    struct Options {
        std::optional<QString> id;
        std::optional<double> wrapWidth;
        double rotation = 0;
        double lineHeight = 1.2;
        double outlineWidth = 0;
        QColor outlineColor = QColor(0, 0, 0, 255);
        std::vector<QPointF> linePoints;
    };

    // A missing id takes nuovoId().
    TextElement(QPointF position, QString text, QColor color, double fontSize, QString fontFamily,
                double letterSpacing, TextElementMode mode, double circularRadius, TextAlignment textAlign,
                Options options);
    TextElement(QPointF position, QString text, QColor color, double fontSize, QString fontFamily,
                double letterSpacing, TextElementMode mode, double circularRadius, TextAlignment textAlign);

    QPointF position;
    QString text;
    QColor color;
    double fontSize;
    QString id;
    QString fontFamily;
    double letterSpacing;
    TextElementMode mode;
    double circularRadius;
    TextAlignment textAlign;
    std::optional<double> wrapWidth;
    double rotation = 0;
    double lineHeight = 1.2;
    double outlineWidth = 0;
    QColor outlineColor;
    std::vector<QPointF> linePoints;

    static QString nuovoId();

    // Every field; `newId` and `at` replace the id and the position when given (a copy
    // without an id keeps it: callers that need a distinct element pass nuovoId()).
    TextElement copia(std::optional<QString> newId = std::nullopt, std::optional<QPointF> at = std::nullopt) const;
    // Every field but the id.
    void assegnaDa(const TextElement& other);
    void assegnaGeometriaDa(const TextElement& other);
    // Same position, rotation, font size and wrap width (a NaN never compares equal).
    bool geometriaIdenticaA(const TextElement& other) const;

    Json toJson() const;
    // Throws RecordFormatError when a key holds the wrong JSON type. Sizes are kept within
    // sane bounds; a font family that is not a plain name reads as "Inter".
    static TextElement fromJson(const Json& record);
};

using TextElementPtr = std::shared_ptr<TextElement>;

// The id a stored text without one gets: "txt_", milliseconds, "_", six random hex digits.
QString newStoredTextId();

} // namespace veldc
