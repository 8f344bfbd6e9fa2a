#pragma once
// The design editor's client during the guided demo: it sits in front of the demo guard of the
// editor's guarded client, answers the editor's identity question with the demo studio, and
// turns the editor's AI writes into the demo's leave-the-demo door. Every other request passes
// on, so the guard behind it refuses it. While the demo is off it passes everything on.
//
//   auto client = vl::httpConGuardia(opzioni);
//   client->insertFirst(std::make_shared<vl::DisegnoDellaProva>());

#include "vl_studio/core/demo/http_con_guardia.h"
#include "vl_studio/core/demo/modalita_prova.h"

#include <QString>

#include <optional>

namespace vl {

class DisegnoDellaProva final : public InterceptoreHttp {
public:
    QCoro::Task<velplat::HttpResponse> intercept(velplat::HttpRequest request, ProssimoHttp next) override;
};

// The door an editor request opens during the demo: none for GET and HEAD, `ai` when the full
// path holds an AI tool ("/tools/" anywhere, or ending in "/jobs", "/mesh/generate" or
// "/mesh/text"), none otherwise.
std::optional<PortaProva> portaDelDisegno(const QString& metodo, const QString& percorso);

} // namespace vl
