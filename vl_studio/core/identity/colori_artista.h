#pragma once
// The one colour of each person or artist of a studio: the person's own colour token when the
// studio gave one, else a palette colour picked by a stable hash of the identity key. Labels
// (slugs, names) reach a person through the roster's display names.

#include "vl_studio/core/identity/identity.h"

#include <QHash>
#include <QRgb>
#include <QString>

#include <optional>

namespace vl {

// FNV-1a over the UTF-16 code units of chiaveIdentita(text), modulo n; 0 for n <= 0 or an
// empty key.
int indiceColoreStabile(const QString& text, int n);

class ColoriArtista {
public:
    // Used when a row names no person.
    static constexpr QRgb kNeutro = 0xFF666666;

    ColoriArtista() = default;

    static ColoriArtista dalRoster(const QList<RosterView>& roster);
    // The signed-in person's token in `studioId` (every studio when it is empty): the first
    // active role's token, else the last role's.
    static ColoriArtista daiMieiRuoli(const std::optional<QString>& personId, const QList<RoleView>& roles,
                                      const std::optional<QString>& studioId);

    // `altro` on top: its labels win, but its missing tokens never erase a known one.
    ColoriArtista piu(const ColoriArtista& altro) const;

    QRgb colorePersona(const QString& personId) const;
    QRgb coloreEtichetta(const QString& label) const;
    QRgb coloreRiga(const nlohmann::ordered_json& row) const;
    // Whether any stored token is a colour the palette accepts.
    bool qualcheTokenNoto() const;

    const QHash<QString, std::optional<QString>>& tokens() const { return m_tokens; }
    const QHash<QString, QString>& labels() const { return m_labels; }

private:
    QHash<QString, std::optional<QString>> m_tokens;
    QHash<QString, QString> m_labels;
};

} // namespace vl
