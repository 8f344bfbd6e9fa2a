#include "vl_studio/features/channels/providers/stato_drive_canale.h"

#include "vl_studio/features/channels/channels_repository.h"

#include "platform/async/exception_text.h"

#include <cmath>
#include <limits>

namespace vl::channels {

namespace {

using Json = nlohmann::ordered_json;

const Json* membro(const Json& oggetto, const char* chiave)
{
    if (!oggetto.is_object())
        return nullptr;
    const auto it = oggetto.find(chiave);
    return it == oggetto.end() ? nullptr : &*it;
}

bool veroEsatto(const Json& oggetto, const char* chiave)
{
    const Json* valore = membro(oggetto, chiave);
    return valore && valore->is_boolean() && valore->get<bool>();
}

std::optional<QString> testo(const Json& oggetto, const char* chiave)
{
    const Json* valore = membro(oggetto, chiave);
    if (!valore || !valore->is_string())
        return std::nullopt;
    return QString::fromStdString(valore->get<std::string>());
}

// A whole number: integers as they are, other numbers cut toward zero, anything else read as
// the integer its text spells; absent when missing or unreadable.
std::optional<qint64> interoDrive(const Json* valore)
{
    if (!valore)
        return std::nullopt;
    if (valore->is_number_integer()) {
        if (valore->is_number_unsigned() && valore->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return valore->get<qint64>();
    }
    if (valore->is_number_float()) {
        const double troncato = std::trunc(valore->get<double>());
        // Outside the range of a whole number there is nothing sensible to keep.
        if (!std::isfinite(troncato) || troncato < -9.2e18 || troncato > 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(troncato);
    }
    const QString scritto = valore->is_string() ? QString::fromStdString(valore->get<std::string>())
                                                : QString::fromStdString(valore->dump());
    bool ok = false;
    const qint64 letto = scritto.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return letto;
}

} // namespace

StatoDriveCanale StatoDriveCanale::dalContratto(const Json& risposta)
{
    StatoDriveCanale stato;
    stato.driveConnesso = veroEsatto(risposta, "drive_connesso");
    stato.ambitoIsolato = veroEsatto(risposta, "ambito_isolato");
    stato.account = testo(risposta, "account");
    stato.spazioErrore = testo(risposta, "spazio_errore");
    const Json* spazio = membro(risposta, "spazio");
    stato.spazioPresente = spazio && spazio->is_object();
    if (stato.spazioPresente) {
        stato.backupByte = interoDrive(membro(*spazio, "backup_byte")).value_or(0);
        stato.backupFile = interoDrive(membro(*spazio, "backup_file")).value_or(0);
        stato.quotaTotaleByte = interoDrive(membro(*spazio, "quota_totale_byte"));
        stato.quotaUsataByte = interoDrive(membro(*spazio, "quota_usata_byte"));
    }
    return stato;
}

StatoDriveCanale StatoDriveCanale::fallito(const QString& testoErrore)
{
    StatoDriveCanale stato;
    stato.errore = testoErrore;
    return stato;
}

std::optional<qint64> StatoDriveCanale::byteLiberi() const
{
    if (!quotaTotaleByte || !quotaUsataByte)
        return std::nullopt;
    const qint64 totale = *quotaTotaleByte;
    qint64 liberi = 0;
    if (__builtin_sub_overflow(totale, *quotaUsataByte, &liberi))
        liberi = *quotaUsataByte < 0 ? totale : 0;
    // A negative total (a broken answer) gives 0 rather than an inverted range.
    return std::max<qint64>(0, std::min(liberi, totale));
}

const velplat::FutureProvider<StatoDriveCanale> driveCanaleProvider(
    QStringLiteral("drive_canale"), [](velplat::Ref& ref) -> QCoro::Task<StatoDriveCanale> {
        const std::shared_ptr<ChannelsRepository> repository = ref.read(channelsRepositoryProvider);
        try {
            co_return StatoDriveCanale::dalContratto(co_await repository->getGoogleDriveStato());
        } catch (...) {
            co_return StatoDriveCanale::fallito(velplat::exceptionText(std::current_exception()));
        }
    });

} // namespace vl::channels
