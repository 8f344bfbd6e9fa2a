#include "vl_studio/core/envelopes/destinatario_sigillo.h"

#include "platform/crypto/ed25519_key_pair.h"
#include "vl_studio/core/devices/identita_dispositivo.h"

namespace vl {

namespace {

QString testoDi(const nlohmann::ordered_json& oggetto, const char* chiave)
{
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_string())
        return QString();
    return QString::fromStdString(it->get<std::string>()).trimmed();
}

} // namespace

std::optional<DestinatarioSigillo> DestinatarioSigillo::daJson(const nlohmann::ordered_json& valore)
{
    if (!valore.is_object())
        return std::nullopt;
    DestinatarioSigillo destinatario{testoDi(valore, "device_id"), testoDi(valore, "ik_pub"),
                                     testoDi(valore, "ek_pub"), testoDi(valore, "ek_sig")};
    if (destinatario.deviceId.isEmpty() || destinatario.ikPub.isEmpty() || destinatario.ekPub.isEmpty()
        || destinatario.ekSig.isEmpty())
        return std::nullopt;
    return destinatario;
}

QList<DestinatarioSigillo> DestinatarioSigillo::elencoDaJson(const nlohmann::ordered_json& valore)
{
    QList<DestinatarioSigillo> elenco;
    if (!valore.is_array())
        return elenco;
    for (const auto& elemento : valore) {
        if (auto destinatario = daJson(elemento))
            elenco << *destinatario;
    }
    return elenco;
}

bool DestinatarioSigillo::verifica(const QString& studioId) const
{
    try {
        const auto accordo = grezzaDaBase64(ekPub);
        const auto identita = grezzaDaBase64(ikPub);
        const auto firma = grezzaDaBase64Lunga(ekSig);
        if (!accordo || !identita || !firma)
            return false;
        if (deviceIdDa(studioId, ikPub) != deviceId.trimmed())
            return false;
        return velplat::ed25519Verify(*identita, *accordo, *firma);
    } catch (const std::exception&) {
        return false;
    }
}

QString DestinatarioSigillo::toString() const
{
    return QStringLiteral("DestinatarioSigillo(") + deviceId + QLatin1Char(')');
}

} // namespace vl
