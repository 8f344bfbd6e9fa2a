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

namespace {

QByteArray sigillaConTagSulPosto(const LavoroAes& lavoro)
{
    return velplat::aes256GcmSealWithTag(lavoro.chiave.view(), lavoro.nonce, lavoro.datiAggiuntivi, lavoro.dati);
}

std::optional<QByteArray> apriConTagSulPosto(LavoroAes& lavoro)
{
    try {
        velplat::aes256GcmOpenInPlace(lavoro.chiave.view(), lavoro.nonce, lavoro.datiAggiuntivi, lavoro.dati);
    } catch (const velplat::CryptoAuthError&) {
        return std::nullopt;
    }
    return std::move(lavoro.dati);
}

} // namespace

QCoro::Task<QByteArray> sigillaConTag(LavoroAes lavoro)
{
    if (lavoro.dati.size() < kSogliaLavoratoreAes)
        co_return sigillaConTagSulPosto(lavoro);
    auto lavoroCondiviso = std::make_shared<const LavoroAes>(std::move(lavoro));
    auto esegui = [lavoroCondiviso] { return sigillaConTagSulPosto(*lavoroCondiviso); };
    QByteArray sigillato = co_await velplat::runOnWorker(esegui);
    co_return sigillato;
}

QCoro::Task<std::optional<QByteArray>> apriConTag(LavoroAes lavoro)
{
    if (lavoro.dati.size() < kSogliaLavoratoreAes + velplat::kAes256GcmTagLength)
        co_return apriConTagSulPosto(lavoro);
    // The worker decrypts in place, so the job is its own and not shared with anything else.
    auto lavoroProprio = std::make_shared<LavoroAes>(std::move(lavoro));
    auto esegui = [lavoroProprio] { return apriConTagSulPosto(*lavoroProprio); };
    std::optional<QByteArray> chiaro = co_await velplat::runOnWorker(esegui);
    co_return chiaro;
}

} // namespace vl
