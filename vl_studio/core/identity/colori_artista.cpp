#include "vl_studio/core/identity/colori_artista.h"

#include "vl_studio/core/identity/confronto_identita.h"
#include "vl_studio/core/identity/vel_artist_palette.h"

namespace vl {

namespace {

constexpr int kColori = static_cast<int>(VelArtistPalette::kColori.size());

} // namespace

int indiceColoreStabile(const QString& text, int n)
{
    if (n <= 0)
        return 0;
    return VelArtistPalette::indiceDaChiave(chiaveIdentita(text), n);
}

ColoriArtista ColoriArtista::dalRoster(const QList<RosterView>& roster)
{
    ColoriArtista colori;
    for (const RosterView& entry : roster) {
        if (entry.personId.isEmpty())
            continue;
        colori.m_tokens.insert(entry.personId, entry.colorToken);
        const QString label = chiaveIdentita(entry.displayName);
        if (!label.isEmpty() && !colori.m_labels.contains(label))
            colori.m_labels.insert(label, entry.personId);
    }
    return colori;
}

ColoriArtista ColoriArtista::daiMieiRuoli(const std::optional<QString>& personId, const QList<RoleView>& roles,
                                          const std::optional<QString>& studioId)
{
    ColoriArtista colori;
    if (!personId || personId->isEmpty())
        return colori;
    const bool ogniStudio = !studioId || studioId->isEmpty();
    std::optional<QString> attivo;
    std::optional<QString> ultimo;
    for (const RoleView& role : roles) {
        if (!role.colorToken || (!ogniStudio && role.studioId != *studioId))
            continue;
        if (!attivo && role.status == QStringLiteral("active"))
            attivo = role.colorToken;
        ultimo = role.colorToken;
    }
    colori.m_tokens.insert(*personId, attivo ? attivo : ultimo);
    return colori;
}

ColoriArtista ColoriArtista::piu(const ColoriArtista& altro) const
{
    ColoriArtista unione = *this;
    for (auto it = altro.m_tokens.cbegin(); it != altro.m_tokens.cend(); ++it) {
        if (!it.value() && unione.m_tokens.value(it.key()))
            continue;
        unione.m_tokens.insert(it.key(), it.value());
    }
    for (auto it = altro.m_labels.cbegin(); it != altro.m_labels.cend(); ++it)
        unione.m_labels.insert(it.key(), it.value());
    return unione;
}

QRgb ColoriArtista::colorePersona(const QString& personId) const
{
    const QString id = personId.trimmed();
    if (id.isEmpty())
        return kNeutro;
    if (const std::optional<QRgb> own = VelArtistPalette::daToken(m_tokens.value(id)))
        return *own;
    return VelArtistPalette::casella(indiceColoreStabile(id, kColori));
}

QRgb ColoriArtista::coloreEtichetta(const QString& label) const
{
    const QString key = chiaveIdentita(label);
    if (key.isEmpty())
        return kNeutro;
    const auto person = m_labels.constFind(key);
    if (person != m_labels.cend())
        return colorePersona(person.value());
    return VelArtistPalette::casella(indiceColoreStabile(key, kColori));
}

QRgb ColoriArtista::coloreRiga(const nlohmann::ordered_json& row) const
{
    if (const std::optional<QString> person = personaDellaRiga(row))
        return colorePersona(*person);
    const QString label = etichettaDellaRiga(row);
    if (!label.isEmpty())
        return coloreEtichetta(label);
    return kNeutro;
}

bool ColoriArtista::qualcheTokenNoto() const
{
    for (const std::optional<QString>& token : m_tokens) {
        if (VelArtistPalette::daToken(token))
            return true;
    }
    return false;
}

} // namespace vl
