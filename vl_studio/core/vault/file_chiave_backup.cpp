#include "vl_studio/core/vault/file_chiave_backup.h"

#include "vl_studio/core/vault/vlsbak_codice.h"

#include <nlohmann/json.hpp>

#include <QSet>

namespace vl {

namespace {

bool codiceBenFormato(const nlohmann::ordered_json& valore)
{
    if (!valore.is_string())
        return false;
    const QString testo = QString::fromStdString(valore.get<std::string>());
    return testo.size() == kVlsbakSimboliCodice && vlsbakCodiciCombaciano(testo, testo);
}

bool idStudioValido(const QString& testo)
{
    if (testo.size() != 32)
        return false;
    for (const QChar c : testo) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

} // namespace

QByteArray FileChiaveBackup::inByte() const
{
    nlohmann::ordered_json precedentiJson = nlohmann::ordered_json::array();
    for (const QString& codicePrima : precedenti)
        precedentiJson.push_back(codicePrima.toStdString());
    const nlohmann::ordered_json oggetto{{"formato", kFormatoChiave.toStdString()},
                                         {"codice", codice.toStdString()},
                                         {"vault_studio_id", vaultStudioId.toStdString()},
                                         {"precedenti", precedentiJson},
                                         {"scritto_ms", scrittoMs}};
    return QByteArray::fromStdString(oggetto.dump());
}

std::optional<FileChiaveBackup> FileChiaveBackup::daByte(const QByteArray& byte)
{
    // The parser refuses ill-formed UTF-8 inside strings and any stray byte outside them.
    const nlohmann::ordered_json valore = nlohmann::ordered_json::parse(byte.begin(), byte.end(), nullptr, false);
    if (valore.is_discarded() || !valore.is_object())
        return std::nullopt;
    const auto formato = valore.find("formato");
    if (formato == valore.end() || !formato->is_string() || formato->get<std::string>() != kFormatoChiave.toStdString())
        return std::nullopt;
    const auto codice = valore.find("codice");
    if (codice == valore.end() || !codiceBenFormato(*codice))
        return std::nullopt;
    const auto studio = valore.find("vault_studio_id");
    if (studio == valore.end() || !studio->is_string())
        return std::nullopt;
    FileChiaveBackup made;
    made.codice = QString::fromStdString(codice->get<std::string>());
    made.vaultStudioId = QString::fromStdString(studio->get<std::string>());
    if (!idStudioValido(made.vaultStudioId))
        return std::nullopt;
    const auto precedenti = valore.find("precedenti");
    if (precedenti != valore.end() && precedenti->is_array()) {
        for (const nlohmann::ordered_json& voce : *precedenti) {
            if (codiceBenFormato(voce))
                made.precedenti.append(QString::fromStdString(voce.get<std::string>()));
        }
    }
    const auto scritto = valore.find("scritto_ms");
    if (scritto != valore.end() && scritto->is_number_integer())
        made.scrittoMs = scritto->get<qint64>();
    return made;
}

bool FileChiaveBackup::ugualeA(const FileChiaveBackup& altro) const
{
    return codice == altro.codice && vaultStudioId == altro.vaultStudioId &&
           QSet<QString>(precedenti.begin(), precedenti.end()) ==
               QSet<QString>(altro.precedenti.begin(), altro.precedenti.end());
}

QString FileChiaveBackup::toString() const
{
    return QStringLiteral("FileChiaveBackup(studio %1, %2 codici precedenti, scritto %3)")
        .arg(vaultStudioId)
        .arg(precedenti.size())
        .arg(scrittoMs);
}

QCoro::Task<> PortaFileCloud::scrivi(FileChiaveBackup file)
{
    const QByteArray byte = file.inByte();
    co_await scriviFile(kFileChiaveBackup, byte);
}

QCoro::Task<LetturaChiave> PortaFileCloud::leggi()
{
    const LetturaFileCloud lettura = co_await leggiFile(kFileChiaveBackup);
    if (!lettura.leggibile)
        co_return LetturaChiave::illeggibile();
    LetturaChiave made;
    made.leggibile = true;
    if (lettura.byte)
        made.file = FileChiaveBackup::daByte(*lettura.byte);
    co_return made;
}

} // namespace vl
