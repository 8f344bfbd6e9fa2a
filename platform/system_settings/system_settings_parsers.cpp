#include "platform/system_settings/system_settings_parsers.h"

#include <QRegularExpression>
#include <QStringList>

namespace velplat {

namespace {

constexpr double kMinScale = 0.5;
constexpr double kMaxScale = 3.0;

std::optional<double> plausibleScale(double scale)
{
    if (scale >= kMinScale && scale <= kMaxScale)
        return scale;
    return std::nullopt;
}

} // namespace

std::optional<bool> parseGsettingsBool(const QString& output)
{
    const QString text = output.trimmed();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<double> parseGsettingsScale(const QString& output)
{
    bool ok = false;
    const double value = output.trimmed().toDouble(&ok);
    return ok ? plausibleScale(value) : std::nullopt;
}

SettingsAnswer parseGnomeSettings(const QString& enableAnimations, const QString& textScalingFactor)
{
    SettingsAnswer answer;
    if (const std::optional<bool> enabled = parseGsettingsBool(enableAnimations))
        answer.reducedMotion = !*enabled;
    answer.textScale = parseGsettingsScale(textScalingFactor);
    return answer;
}

SettingsAnswer parseKdeConfig(const QString& content)
{
    // KDE marks keys with flags such as "[$i]" (immutable); those do not change the value.
    static const QRegularExpression keyFlags(QStringLiteral("\\[\\$[a-z]+\\]$"));
    SettingsAnswer answer;
    QString group;
    for (const QString& rawLine : content.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().remove(keyFlags);
        const QString value = line.mid(equals + 1).trimmed();
        bool ok = false;
        if (group == QLatin1String("KDE") && key == QLatin1String("AnimationDurationFactor")) {
            const double factor = value.toDouble(&ok);
            if (ok && factor >= 0)
                answer.reducedMotion = factor == 0;
        } else if (group == QLatin1String("General") && key == QLatin1String("forceFontDPI")) {
            const int dpi = value.toInt(&ok);
            if (ok && dpi > 0)
                answer.textScale = plausibleScale(dpi / 96.0);
        }
    }
    return answer;
}

std::optional<double> parseWindowsTextScaleFactor(const QVariant& value)
{
    bool ok = false;
    const int percent = value.toInt(&ok);
    if (!ok || percent < 100 || percent > 225)
        return std::nullopt;
    return percent / 100.0;
}

SystemSettingsValues combineAnswers(const std::vector<SettingsAnswer>& answers)
{
    SystemSettingsValues values;
    bool scaleFound = false;
    for (const SettingsAnswer& answer : answers) {
        if (answer.reducedMotion.value_or(false))
            values.reducedMotion = true;
        if (!scaleFound && answer.textScale && *answer.textScale != 1.0) {
            values.textScale = *answer.textScale;
            scaleFound = true;
        }
    }
    return values;
}

} // namespace velplat
