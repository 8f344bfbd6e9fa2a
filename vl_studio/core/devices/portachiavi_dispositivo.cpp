#include "vl_studio/core/devices/portachiavi_dispositivo.h"

#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/secure_key_unavailable_exception.h"
#include "vl_studio/core/devices/turno_asincrono.h"

namespace vl {

namespace {

// One seed load at a time in the whole process, so that two first uses at the same moment
// (on one keychain or several) end with one stored seed.
TurnoAsincrono& turnoSeme()
{
    static TurnoAsincrono turno;
    return turno;
}

QString testoDi(const std::exception& error)
{
    return QString::fromStdString(error.what());
}

} // namespace

PortachiaviDispositivo::PortachiaviDispositivo(velplat::SecureStore& scrigno)
    : m_scrigno(scrigno)
{
}

QCoro::Task<std::shared_ptr<IdentitaDispositivo>> PortachiaviDispositivo::identita()
{
    if (m_identita)
        co_return std::shared_ptr<IdentitaDispositivo>(m_identita);
    co_await turnoSeme().prendi();
    TurnoPreso preso(turnoSeme());
    if (!m_identita)
        m_identita = co_await carica();
    co_return std::shared_ptr<IdentitaDispositivo>(m_identita);
}

QCoro::Task<std::shared_ptr<IdentitaDispositivo>> PortachiaviDispositivo::carica()
{
    std::optional<QString> salvato;
    try {
        salvato = co_await m_scrigno.read(kChiaveSemeDispositivo);
    } catch (const velplat::SecureStoreError& error) {
        throw SecureKeyUnavailableException(QStringLiteral("read_failed: ") + testoDi(error));
    }
    const auto grezzo = grezzaDaBase64(salvato);
    if (grezzo)
        co_return std::make_shared<IdentitaDispositivo>(velplat::SecretBytes::copyOf(*grezzo));
    // A damaged seed is never replaced: that would silently give the device a new identity.
    if (!salvato.value_or(QString()).trimmed().isEmpty())
        throw SecureKeyUnavailableException(QStringLiteral("seme_dispositivo_malformato"));

    velplat::SecretBytes seme = generaSemeDispositivo();
    try {
        co_await m_scrigno.write(kChiaveSemeDispositivo, inBase64(seme.view()));
    } catch (const velplat::SecureStoreError& error) {
        throw SecureKeyUnavailableException(QStringLiteral("write_failed: ") + testoDi(error));
    }
    qInfo() << "[dispositivo] nuovo seme del dispositivo creato";
    co_return std::make_shared<IdentitaDispositivo>(std::move(seme));
}

IdentitaDaPortachiavi::IdentitaDaPortachiavi(PortachiaviDispositivo& portachiavi)
    : m_portachiavi(portachiavi)
{
}

QCoro::Task<QString> IdentitaDaPortachiavi::impronta()
{
    const auto identita = co_await m_portachiavi.identita();
    co_return identita->impronta();
}

QCoro::Task<ChiaviPubblicheDispositivo> IdentitaDaPortachiavi::chiaviPubbliche()
{
    const auto identita = co_await m_portachiavi.identita();
    co_return ChiaviPubblicheDispositivo(identita->chiaviPubbliche());
}

QCoro::Task<QString> IdentitaDaPortachiavi::deviceId(QString studioId)
{
    const auto identita = co_await m_portachiavi.identita();
    co_return identita->deviceId(studioId);
}

} // namespace vl
