#include "vl_studio/core/demo/testo_json.h"

#include <QRegularExpression>

#include <cmath>

namespace vl {

std::optional<QString> testoDi(const nlohmann::ordered_json& valore)
{
    if (valore.is_null())
        return std::nullopt;
    if (valore.is_string())
        return QString::fromStdString(valore.get<std::string>());
    return QString::fromStdString(valore.dump());
}

std::optional<QString> testoCampo(const nlohmann::ordered_json& oggetto, const char* chiave)
{
    if (!oggetto.is_object())
        return std::nullopt;
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end())
        return std::nullopt;
    return testoDi(*it);
}

std::optional<double> numeroDi(const nlohmann::ordered_json& valore)
{
    if (valore.is_number())
        return valore.get<double>();
    if (!valore.is_string())
        return std::nullopt;
    bool ok = false;
    const double numero = QString::fromStdString(valore.get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(numero))
        return std::nullopt;
    return numero;
}

nlohmann::ordered_json numeroJson(double valore)
{
    if (std::isfinite(valore) && valore == std::trunc(valore) && std::fabs(valore) < 9.0e15)
        return static_cast<qint64>(valore);
    return valore;
}

std::optional<QDateTime> istanteIso(const QString& testo)
{
    QString t = testo.trimmed();
    if (t.size() == 10) {
        const QDate data = QDate::fromString(t, Qt::ISODate);
        if (!data.isValid())
            return std::nullopt;
        return QDateTime(data, QTime(0, 0));
    }
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    // "+0100" as "+01:00", which Qt reads.
    static const QRegularExpression scostamento(QStringLiteral("([+-]\\d\\d)(\\d\\d)\\z"));
    if (t.size() > 19)
        t.replace(scostamento, QStringLiteral("\\1:\\2"));
    const QDateTime istante = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!istante.isValid())
        return std::nullopt;
    return istante;
}

} // namespace vl
