#include "vl_studio/core/vault/vlsbak_firmatario_ed25519.h"

#include "platform/crypto/ed25519_key_pair.h"
#include "vl_studio/core/vault/vlsbak_exception.h"

namespace vl {

namespace {

[[noreturn]] void semeSbagliato()
{
    throw VlsbakException(QStringLiteral("CAMPO"), QStringLiteral("il seme Ed25519 deve essere 32 byte"));
}

} // namespace

VlsbakFirmatarioEd25519::VlsbakFirmatarioEd25519(velplat::SecretBytes seme)
    : m_seme(std::move(seme))
    , m_coppia(std::make_shared<std::shared_ptr<const velplat::Ed25519KeyPair>>())
{
}

VlsbakFirmatarioEd25519 VlsbakFirmatarioEd25519::nuova(const VlsbakCasuale& casuale)
{
    const QByteArray byte = casuale(velplat::kEd25519SeedLength);
    return daSeme(velplat::SecretBytes::copyOf(byte));
}

VlsbakFirmatarioEd25519 VlsbakFirmatarioEd25519::daSeme(velplat::SecretBytes seme)
{
    if (seme.size() != velplat::kEd25519SeedLength)
        semeSbagliato();
    return VlsbakFirmatarioEd25519(std::move(seme));
}

const velplat::Ed25519KeyPair& VlsbakFirmatarioEd25519::coppia() const
{
    if (!*m_coppia)
        *m_coppia = std::make_shared<const velplat::Ed25519KeyPair>(velplat::Ed25519KeyPair::fromSeed(m_seme.view()));
    return **m_coppia;
}

QCoro::Task<QByteArray> VlsbakFirmatarioEd25519::firma(QByteArray byte) const
{
    co_return coppia().sign(byte);
}

QCoro::Task<QByteArray> VlsbakFirmatarioEd25519::chiavePubblica() const
{
    co_return coppia().publicKey();
}

} // namespace vl
