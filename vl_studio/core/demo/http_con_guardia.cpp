#include "vl_studio/core/demo/http_con_guardia.h"

#include "vl_studio/core/demo/modalita_prova.h"

#include <stdexcept>

namespace vl {

QCoro::Task<velplat::HttpResponse> GuardiaDellaProva::intercept(velplat::HttpRequest request, ProssimoHttp next)
{
    if (ModalitaProva::attiva()) {
        throw HttpFailure(HttpFailureKind::Cancel, richiestaDelFallimento(request), std::nullopt,
                          kProvaSoloNelTuoStudio,
                          std::make_exception_ptr(std::runtime_error(kProvaSoloNelTuoStudio.toStdString())));
    }
    velplat::HttpResponse answer = co_await next(std::move(request));
    co_return answer;
}

std::unique_ptr<ClientHttp> httpConGuardia(OpzioniHttp opzioni)
{
    auto client = std::make_unique<ClientHttp>(std::move(opzioni));
    client->insertFirst(std::make_shared<GuardiaDellaProva>());
    return client;
}

} // namespace vl
