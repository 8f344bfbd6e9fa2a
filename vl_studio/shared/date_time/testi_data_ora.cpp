#include "vl_studio/shared/date_time/testi_data_ora.h"

#include "vl_studio/core/i18n/date_texts.h"

#include <QLocale>

namespace vl {

namespace {

QLocale localeDelleScelte()
{
    const QLocale locale(localeDelleDate());
    // A locale Qt has no data for falls back to C, which has no month names of its own.
    if (locale.language() == QLocale::C)
        return QLocale();
    return locale;
}

} // namespace

QStringList velGiorniCorti()
{
    const QLocale locale = localeDelleScelte();
    const QDate monday(2024, 1, 1);
    QStringList names;
    for (int i = 0; i < 7; ++i) {
        QString name = locale.toString(monday.addDays(i), QStringLiteral("ddd"));
        name.remove(QLatin1Char('.'));
        if (name.isEmpty())
            name = QLocale().toString(monday.addDays(i), QStringLiteral("ddd")).remove(QLatin1Char('.'));
        names.append(name);
    }
    return names;
}

QString velMeseAnno(const QDate& date)
{
    return localeDelleScelte().toString(date, QStringLiteral("MMMM yyyy"));
}

QString velDataLunga(const QDate& date)
{
    return localeDelleScelte().toString(date, QStringLiteral("dddd d MMMM"));
}

} // namespace vl
