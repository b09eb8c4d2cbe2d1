#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The thresholds of the register as the user types them and as they are remembered for the user:
// whole numbers of years from 1 to 60, written "5, 8, 15".

inline constexpr int32_t MinThresholdYears = 1;
inline constexpr int32_t MaxThresholdYears = 60;

// A typed list read: the years ascending, each once; or, refused, no years and the first part
// that is not a whole number of years from 1 to 60 (empty when the text holds no part at all).
struct ThresholdParse {
    std::vector<int32_t> years;
    QString wrongPart;

    bool ok() const { return !years.empty(); }
};

// Parts are separated by commas, semicolons and blanks; a part is digits alone.
ThresholdParse ParseThresholds(const QString& text);
// "5, 8, 15".
QString ThresholdsText(const std::vector<int32_t>& years);

// The thresholds a user starts with: 5 and 8 years (the sick-leave steps) and 15 (the pension's).
std::vector<int32_t> StandardThresholds();

// The file the register remembers its thresholds in: "register.ini" in the per-user settings
// folder (QStandardPaths' AppConfigLocation), never beside the data file.
QString StandardRegisterSettingsPath();
// The thresholds remembered in the settings file; the standard ones when it holds none that
// ParseThresholds accepts.
std::vector<int32_t> LoadThresholds(const QString& settingsPath);
// Remembers the thresholds; false when the file could not be written.
bool SaveThresholds(const QString& settingsPath, const std::vector<int32_t>& years);
