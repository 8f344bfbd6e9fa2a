#include "vl_studio/features/studio/visible_studio_artists.h"

#include "vl_studio/core/identity/identity.h"

namespace vl::studio {

using Json = nlohmann::ordered_json;

namespace {

bool vuoto(const Json& artista, const char* chiave)
{
    return identita::testo(artista, chiave).trimmed().isEmpty();
}

} // namespace

bool isManualGuestArtist(const Json& artista)
{
    if (!artista.is_object())
        return false;
    const auto ospite = artista.find("guest");
    const bool ospiteVero = ospite != artista.end() && ospite->is_boolean() && ospite->get<bool>();
    return ospiteVero && vuoto(artista, "affiliation_id") && vuoto(artista, "linked_studio_id");
}

Json visibleStudioArtists(const Json& artisti)
{
    Json visibili = Json::array();
    if (!artisti.is_array())
        return visibili;
    for (const Json& artista : artisti) {
        if (!artista.is_object())
            continue;
        const auto attivo = artista.find("active");
        if (attivo != artista.end() && attivo->is_boolean() && !attivo->get<bool>())
            continue;
        if (isManualGuestArtist(artista))
            continue;
        visibili.push_back(artista);
    }
    return visibili;
}

} // namespace vl::studio
