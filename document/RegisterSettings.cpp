/*
 * Reads and writes the register's list of thresholds. ParseThresholds turns typed text into
 * sorted, distinct years and ThresholdsText writes them back as text. LoadThresholds and
 * SaveThresholds keep that text under one key of an INI file, and loading falls back to the
 * standard list when the stored text is refused.
 */
#include "RegisterSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView ThresholdsKey = u"register/thresholds";

} // namespace

ThresholdParse ParseThresholds(const QString& text)
{
    const QRegularExpression separators(u"[,;\\s]+"_s);
    ThresholdParse parse;
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Digits only, so a sign or a letter is refused even where toInt would accept it; a number
        // too long for toInt fails there and is refused as well.
        const bool digits = std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        bool number = false;
        const int years = digits ? part.toInt(&number) : 0;
        // The first refused part ends the parse with no years: "5, 70" gives wrongPart "70".
        if (!number || years < MinThresholdYears || years > MaxThresholdYears) {
            parse.wrongPart = part;
            parse.years.clear();
            return parse;
        }
        parse.years.push_back(years);
    }
    // "15 8; 5,8" becomes 5, 8, 15.
    std::sort(parse.years.begin(), parse.years.end());
    parse.years.erase(std::unique(parse.years.begin(), parse.years.end()), parse.years.end());
    return parse;
}

QString ThresholdsText(const std::vector<int32_t>& years)
{
    QStringList parts;
    for (const int32_t value : years)
        parts.append(QString::number(value));
    return parts.join(u", "_s);
}

std::vector<int32_t> StandardThresholds()
{
    return {5, 8, 15};
}

QString StandardRegisterSettingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(u"register.ini"_s);
}

std::vector<int32_t> LoadThresholds(const QString& settingsPath)
{
    const QSettings settings(settingsPath, QSettings::IniFormat);
    // A missing key reads as an empty text, which parses to no years and so gives the standard
    // list.
    const ThresholdParse parse = ParseThresholds(settings.value(ThresholdsKey).toString());
    return parse.ok() ? parse.years : StandardThresholds();
}

bool SaveThresholds(const QString& settingsPath, const std::vector<int32_t>& years)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.setValue(ThresholdsKey, ThresholdsText(years));
    // sync writes the file now, so status tells whether the write succeeded.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
