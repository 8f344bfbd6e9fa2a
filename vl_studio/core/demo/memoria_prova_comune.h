#pragma once
// Helpers shared by the files of the demo memory (memoria_prova*.cpp); not for other callers.

#include "vl_studio/core/demo/testo_json.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace vl::memoria_interna {

using Json = nlohmann::ordered_json;

inline const QString kClienteDelGiro = QStringLiteral("ig_giro_ettore");
inline const QString kRifClienteDelGiro = QStringLiteral("cli_giro_ettorerondineprovaguidataaa");
inline constexpr const char* kStudio = "studio-di-prova";

// The installed hook (MemoriaProva::setPaginaConsenso).
std::function<QString(const QString&)>& paginaConsenso();
// Tells the guided tour what the visitor did (SegnaliGiro).
void manda(const QString& segnale);

inline std::string s(const QString& testo)
{
    return testo.toStdString();
}

inline QString campo(const Json& oggetto, const char* chiave)
{
    return testoCampo(oggetto, chiave).value_or(QString());
}

// The member, null when absent or when `oggetto` is no object.
inline Json valoreO(const Json& oggetto, const char* chiave)
{
    if (!oggetto.is_object())
        return nullptr;
    const auto it = oggetto.find(chiave);
    return it == oggetto.end() ? Json() : *it;
}

inline bool contiene(const Json& oggetto, const char* chiave)
{
    return oggetto.is_object() && oggetto.contains(chiave);
}

// Whether a field holds the given text (absent and null never do).
inline bool vale(const Json& oggetto, const char* chiave, const QString& testo)
{
    const std::optional<QString> valore = testoCampo(oggetto, chiave);
    return valore && *valore == testo;
}

} // namespace vl::memoria_interna
