#pragma once
// Runs one piece of crypto work in place when it is small, on a worker when it is 64 KiB or
// more. Internal to the vault.

#include "platform/async/run_on_worker.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"

#include <qcoro/qcorotask.h>

#include <type_traits>

namespace vl::detail {

template<typename F>
auto vlsbakLavoro(qsizetype byte, F lavoro) -> QCoro::Task<std::invoke_result_t<F&>>
{
    if (byte < kVlsbakSogliaLavoratore)
        co_return lavoro();
    co_return co_await velplat::runOnWorker(std::move(lavoro));
}

} // namespace vl::detail
