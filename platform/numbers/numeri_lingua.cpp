#include "platform/numbers/numeri_lingua.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <map>
#include <mutex>

namespace velplat {

namespace {

namespace un = icu::number;

QString daIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString versoIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

void controlla(UErrorCode status, const char* what)
{
    if (U_FAILURE(status))
        throw ErroreFormato(std::string("[numeri] ") + what + ": " + u_errorName(status));
}

QString scrivi(const un::LocalizedNumberFormatter& formatter, double value)
{
    UErrorCode status = U_ZERO_ERROR;
    const un::FormattedNumber formatted = formatter.formatDouble(value, status);
    controlla(status, "format");
    const icu::UnicodeString text = formatted.toString(status);
    controlla(status, "format");
    return daIcu(text);
}

} // namespace

struct NumeriLingua::Dati {
    QString language;
    icu::Locale locale;
    un::LocalizedNumberFormatter compatto;
    // Best patterns per skeleton, filled on first use (the generator is costly to build).
    mutable std::mutex mutex;
    mutable QHash<QString, icu::UnicodeString> patterns;
};

NumeriLingua::NumeriLingua(const QString& language)
    : m_d(std::make_unique<Dati>())
{
    m_d->language = language;
    UErrorCode status = U_ZERO_ERROR;
    m_d->locale = icu::Locale::forLanguageTag(language.toStdString(), status);
    if (U_FAILURE(status) || m_d->locale.isBogus())
        m_d->locale = icu::Locale::getRoot();
    m_d->compatto = un::NumberFormatter::withLocale(m_d->locale).notation(un::Notation::compactShort());
}

NumeriLingua::~NumeriLingua() = default;

const NumeriLingua& NumeriLingua::per(const QString& language)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<NumeriLingua>> shared;
    const std::lock_guard lock(mutex);
    auto& slot = shared[language];
    if (!slot)
        slot = std::make_unique<NumeriLingua>(language);
    return *slot;
}

QString NumeriLingua::language() const
{
    return m_d->language;
}

QString NumeriLingua::compattoCorto(double value) const
{
    return scrivi(m_d->compatto, value);
}

QString NumeriLingua::decimale(double value, int decimals, bool grouping) const
{
    const int n = std::clamp(decimals, 0, 15);
    const auto formatter = un::NumberFormatter::withLocale(m_d->locale)
                               .precision(un::Precision::fixedFraction(n))
                               .roundingMode(UNUM_ROUND_HALFUP)
                               .grouping(grouping ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF);
    return scrivi(formatter, value);
}

QString NumeriLingua::valuta(double value, const QString& isoCode, int decimals) const
{
    UErrorCode status = U_ZERO_ERROR;
    const std::string code = isoCode.toUpper().toStdString();
    const icu::CurrencyUnit unit(icu::StringPiece(code), status);
    controlla(status, "currency");
    const int n = std::clamp(decimals, 0, 15);
    const auto formatter = un::NumberFormatter::withLocale(m_d->locale)
                               .unit(unit)
                               .unitWidth(UNUM_UNIT_WIDTH_NARROW)
                               .precision(un::Precision::fixedFraction(n))
                               .roundingMode(UNUM_ROUND_HALFUP);
    return scrivi(formatter, value);
}

QString NumeriLingua::data(const QDate& date, const QString& skeleton) const
{
    if (!date.isValid())
        throw ErroreFormato("[numeri] invalid date");
    icu::UnicodeString pattern;
    {
        const std::lock_guard lock(m_d->mutex);
        const auto found = m_d->patterns.constFind(skeleton);
        if (found != m_d->patterns.constEnd()) {
            pattern = *found;
        } else {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::DateTimePatternGenerator> generator(
                icu::DateTimePatternGenerator::createInstance(m_d->locale, status));
            controlla(status, "date patterns");
            pattern = generator->getBestPattern(versoIcu(skeleton), status);
            controlla(status, "date skeleton");
            m_d->patterns.insert(skeleton, pattern);
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, m_d->locale, status);
    controlla(status, "date format");
    // The calendar day as given: noon UTC, written in UTC, so no zone can move it.
    format.setTimeZone(*icu::TimeZone::getGMT());
    const QDateTime noon(date, QTime(12, 0), Qt::UTC);
    icu::UnicodeString text;
    format.format(UDate(double(noon.toMSecsSinceEpoch())), text);
    return daIcu(text);
}

} // namespace velplat
