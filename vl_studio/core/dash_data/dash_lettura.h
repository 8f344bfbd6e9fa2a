#pragma once
// Shared steps of the dashboard members: one GET, then the unwrapping of its answer.

#include "vl_studio/core/dash_data/dash_data_providers.h"

#include <memory>

namespace vl::dash_lettura {

// How a member turns its answer into its value.
enum class Forma { Elenco, Intero, Interno };

struct Lettura {
    QString path;
    ApiQuery query;
    Forma forma = Forma::Elenco;
    const char* primo = nullptr;   // list key, or the inner object's key
    const char* secondo = nullptr; // second list key
    bool impara = false;           // give the rows to the client address learner
};

QCoro::Task<DashJson> leggi(std::shared_ptr<ApiClient> client, Lettura lettura);

// A member's creation function for a fixed reading.
DashMember::Create membro(Lettura lettura);

} // namespace vl::dash_lettura
