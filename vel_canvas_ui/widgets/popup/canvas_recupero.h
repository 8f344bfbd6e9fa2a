#pragma once
// What the design library recovery dialogs read of the storage's proposal and outcome: the
// storage fills them, the dialogs only show them.

#include <QString>

#include <optional>

namespace velui {

struct NamespaceMigrationEsito {
    bool skipped = false;
    QString skipReason{};
    QString sourceNamespace{};
    QString destinationNamespace{};
    int cartelleSpostate = 0; // folders moved
    int collisioni = 0;       // folders renamed because the destination had them already
};

struct CanvasRecuperoProposta {
    QString sorgente{};
    QString destinazione{};
    bool sorgenteLegacy = false;

    // The source as the user reads it: a principal ("a:b"), or a legacy folder as it is.
    QString etichettaSorgente() const
    {
        if (sorgenteLegacy)
            return sorgente;
        QString label = sorgente;
        return label.replace(QLatin1Char('.'), QLatin1Char(':'));
    }

    bool operator==(const CanvasRecuperoProposta& other) const
    {
        return sorgente == other.sorgente && destinazione == other.destinazione;
    }
};

inline const QString kRecuperoGiaReclamataAltrove = QStringLiteral("gia_reclamata_altrove");

struct CanvasRecuperoEsito {
    NamespaceMigrationEsito migrazione{};
    std::optional<QString> codiceSalto{};
    // In "." form, as the server names it.
    std::optional<QString> principal{};

    std::optional<QString> principalAltrove() const
    {
        if (!principal)
            return std::nullopt;
        QString label = *principal;
        return label.replace(QLatin1Char('.'), QLatin1Char(':'));
    }
};

} // namespace velui
