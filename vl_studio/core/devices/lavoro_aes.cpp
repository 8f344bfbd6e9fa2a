#include "vl_studio/core/devices/lavoro_aes.h"

#include "platform/async/run_on_worker.h"
#include "platform/crypto/aes256_gcm.h"
#include "platform/crypto/crypto_error.h"

namespace vl {

EsitoAes eseguiAesSulPosto(const LavoroAes& lavoro)
{
    EsitoAes esito;
    if (!lavoro.tag) {
        velplat::AeadSealed sigillato =
            velplat::aes256GcmSeal(lavoro.chiave.view(), lavoro.nonce, lavoro.datiAggiuntivi, lavoro.dati);
        esito.uscita = std::move(sigillato.ciphertext);
        esito.tag = std::move(sigillato.tag);
        return esito;
    }
    try {
        esito.uscita = velplat::aes256GcmOpen(lavoro.chiave.view(), lavoro.nonce, lavoro.datiAggiuntivi, lavoro.dati,
                                              *lavoro.tag);
    } catch (const velplat::CryptoAuthError&) {
        esito.uscita.clear();
        esito.ok = false;
    }
    return esito;
}

QCoro::Task<EsitoAes> eseguiAes(LavoroAes lavoro)
{
    if (lavoro.dati.size() < kSogliaLavoratoreAes)
        co_return eseguiAesSulPosto(lavoro);
    auto lavoroCondiviso = std::make_shared<const LavoroAes>(std::move(lavoro));
    auto esegui = [lavoroCondiviso] { return eseguiAesSulPosto(*lavoroCondiviso); };
    EsitoAes esito = co_await velplat::runOnWorker(esegui);
    co_return esito;
}

} // namespace vl
