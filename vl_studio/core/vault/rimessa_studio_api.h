#pragma once
// The upload of a snapshot's studio index through the shared back-end client: a POST under
// "/dash" whose body is the index's bytes as they are, typed "application/json", with the
// session's headers and the client's interceptors.
//
//   RipristinoStudioServer server(invioRimessaStudio(client));

#include "vl_studio/core/vault/ripristino_studio_server.h"

#include <memory>

namespace vl {

class ApiClient;

InvioRimessaStudio invioRimessaStudio(std::shared_ptr<ApiClient> client);

} // namespace vl
