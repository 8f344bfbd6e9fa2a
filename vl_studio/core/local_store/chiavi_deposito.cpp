#include "vl_studio/core/local_store/chiavi_deposito.h"

#include "platform/crypto/hkdf_sha256.h"
#include "vl_studio/core/utils/carico_condiviso.h"
#include "vl_studio/core/local_store/deposito_chiuso.h"
#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/etichette_crittografiche.h"
#include "vl_studio/core/devices/identita_dispositivo.h"
#include "vl_studio/core/devices/secure_key_unavailable_exception.h"

namespace vl {

ScrignoDiSistemaDeposito::ScrignoDiSistemaDeposito(velplat::SecureStore& scrigno)
    : m_scrigno(scrigno)
{
}

QCoro::Task<std::optional<QString>> ScrignoDiSistemaDeposito::leggi()
{
    std::optional<QString> valore;
    try {
        valore = co_await m_scrigno.read(kChiaveMadreDeposito);
    } catch (const velplat::SecureStoreError& error) {
        throw SecureKeyUnavailableException(QStringLiteral("read_failed: ") + QString::fromStdString(error.what()));
    }
    if (valore && valore->isEmpty())
        valore.reset();
    co_return valore;
}

QCoro::Task<> ScrignoDiSistemaDeposito::scrivi(QString valore)
{
    try {
        co_await m_scrigno.write(kChiaveMadreDeposito, valore);
    } catch (const velplat::SecureStoreError& error) {
        throw SecureKeyUnavailableException(QStringLiteral("write_failed: ") + QString::fromStdString(error.what()));
    }
}

PortachiaviDeposito::PortachiaviDeposito(ScrignoDiSistemaDeposito scrigno)
    : m_scrigno(scrigno)
{
}

PortachiaviDeposito::~PortachiaviDeposito() = default;

QCoro::Task<ChiaviDeposito> PortachiaviDeposito::chiavi()
{
    if (m_chiavi)
        co_return ChiaviDeposito(*m_chiavi);
    if (m_inCorso) {
        const std::shared_ptr<CaricoCondiviso> carico = m_inCorso;
        co_await carico->attendi();
        if (carico->errore())
            std::rethrow_exception(carico->errore());
        co_return ChiaviDeposito(*m_chiavi);
    }
    const auto carico = std::make_shared<CaricoCondiviso>();
    m_inCorso = carico;
    std::exception_ptr errore;
    try {
        m_chiavi = co_await carica();
    } catch (...) {
        errore = std::current_exception();
    }
    m_inCorso.reset();
    carico->concludi(errore);
    if (errore)
        std::rethrow_exception(errore);
    co_return ChiaviDeposito(*m_chiavi);
}

QCoro::Task<ChiaviDeposito> PortachiaviDeposito::carica()
{
    const velplat::SecretBytes madreGrezza = co_await madre();
    const velplat::SecretBytes materiale =
        velplat::hkdfSha256(madreGrezza.view(), etichette::kSaleDeposito, etichette::kInfoDeposito, 64);
    co_return ChiaviDeposito{materiale.slice(0, 32), materiale.slice(32, 32)};
}

QCoro::Task<velplat::SecretBytes> PortachiaviDeposito::madre()
{
    std::optional<QString> valore;
    try {
        valore = co_await m_scrigno.leggi();
        if (!valore || valore->trimmed().isEmpty()) {
            const velplat::SecretBytes nuova = generaSemeDispositivo();
            co_await m_scrigno.scrivi(inBase64(nuova.view()));
            valore = co_await m_scrigno.leggi();
        }
    } catch (const SecureKeyUnavailableException& error) {
        throw DepositoChiuso(MotivoDepositoChiuso::scrignoAssente, error.message());
    }
    // A malformed value is never replaced: the store stays closed until the slot is repaired.
    const auto grezza = daBase64(valore.value_or(QString()).trimmed());
    if (!grezza || grezza->size() != 32)
        throw DepositoChiuso(MotivoDepositoChiuso::chiaveMalformata,
                             QStringLiteral("la chiave madre nello scrigno non è 32 byte in base64"));
    co_return velplat::SecretBytes::copyOf(*grezza);
}

} // namespace vl
