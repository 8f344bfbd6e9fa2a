#include "vl_studio/core/i18n/date_texts.h"

#include "vel_kit/i18n/s.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>

namespace vl {

namespace {

// The date patterns of the texts, written in Qt's letters ("EEE" is Qt's "ddd").
const QString kPatternDataOra = QStringLiteral("d MMM, HH:mm");
const QString kPatternGiorno = QStringLiteral("ddd d MMM");
const QString kPatternGiornoCorto = QStringLiteral("d MMM");
const QString kPatternGiornoMeseLungo = QStringLiteral("d MMMM");
const QString kPatternGiornoSettimana = QStringLiteral("ddd");

const QRegularExpression& dataOraSenzaZona()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?$"));
    return pattern;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString giornoMeseNumerico(const QDateTime& value)
{
    return twoDigits(value.date().day()) + QLatin1Char('/') + twoDigits(value.date().month());
}

QString dataOraNumerica(const QDateTime& value)
{
    return giornoMeseNumerico(value) + QStringLiteral(", ") + twoDigits(value.time().hour()) + QLatin1Char(':')
        + twoDigits(value.time().minute());
}

// The value as ISO 8601. A text with a zone or offset becomes the same instant in UTC; one
// without stays in local time.
std::optional<QDateTime> parseIso(QString text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (dataOraSenzaZona().match(text).hasMatch())
        text.replace(text.indexOf(QLatin1Char(' ')), 1, QLatin1Char('T'));
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    if (parsed.timeSpec() != Qt::LocalTime)
        parsed = parsed.toUTC();
    return parsed;
}

// An empty result means the locale could not format: the caller then uses its numeric form.
QString formatta(const QDateTime& value, const QString& pattern)
{
    return QLocale(localeDelleDate()).toString(value, pattern);
}

QString testoDi(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QString giornoDaTesto(const QVariant& value, const QString& pattern)
{
    const QString text = testoDi(value);
    const std::optional<QDateTime> parsed = parseIso(text);
    if (!parsed)
        return text;
    const QString formatted = formatta(*parsed, pattern);
    return formatted.isEmpty() ? giornoMeseNumerico(*parsed) : formatted;
}

} // namespace

QString localeDelleDate(const QString& language)
{
    if (language == QLatin1String("en"))
        return QStringLiteral("en_US");
    if (language == QLatin1String("de"))
        return QStringLiteral("de_DE");
    if (language == QLatin1String("es"))
        return QStringLiteral("es_ES");
    if (language == QLatin1String("fr"))
        return QStringLiteral("fr_FR");
    if (language == QLatin1String("pt"))
        return QStringLiteral("pt_PT");
    return QStringLiteral("it_IT");
}

QString localeDelleDate()
{
    return localeDelleDate(S::current().language());
}

QString dataOraLeggibile(const QVariant& value)
{
    const QString text = testoDi(value);
    QString iso = text;
    // Times without a zone come from the back end in UTC.
    if (dataOraSenzaZona().match(iso).hasMatch()) {
        const qsizetype space = iso.indexOf(QLatin1Char(' '));
        if (space >= 0)
            iso.replace(space, 1, QLatin1Char('T'));
        iso += QLatin1Char('Z');
    }
    const std::optional<QDateTime> parsed = parseIso(iso);
    if (!parsed)
        return text;
    const QDateTime local = parsed->toLocalTime();
    const QString formatted = formatta(local, kPatternDataOra);
    return formatted.isEmpty() ? dataOraNumerica(local) : formatted;
}

QString giornoLeggibile(const QVariant& value)
{
    return giornoDaTesto(value, kPatternGiorno);
}

QString giornoCortoLeggibile(const QVariant& value)
{
    return giornoDaTesto(value, kPatternGiornoCorto);
}

QString giornoMeseLungo(const QDateTime& value)
{
    const QDateTime local = value.toLocalTime();
    const QString formatted = formatta(local, kPatternGiornoMeseLungo);
    return formatted.isEmpty() ? giornoMeseNumerico(local) : formatted;
}

QString giornoSettimanaCorto(int weekday)
{
    static const QStringList fallback{QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mer"),
                                      QStringLiteral("Gio"), QStringLiteral("Ven"), QStringLiteral("Sab"),
                                      QStringLiteral("Dom")};
    if (weekday < 1 || weekday > 7)
        return QStringLiteral("?");
    // 1 January 2024 was a Monday.
    QString name = QLocale(localeDelleDate()).toString(QDate(2024, 1, weekday), kPatternGiornoSettimana);
    if (name.isEmpty())
        name = fallback.at(weekday - 1);
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

} // namespace vl
