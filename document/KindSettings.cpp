/*
 * Reads, checks and writes the user's kinds of service in an INI file through QSettings, as an
 * array of entries under one group with four text keys each. Loading parses every entry against
 * the kinds accepted so far and keeps the good ones. For each bad entry only its first problem
 * becomes a message. Checking for the editor stops at the first bad entry instead. Texts pass
 * through ToAnsi and FromAnsi between QString and the AnsiString the parser reads, and problems
 * are worded through the error and field tables here.
 */
#include "KindSettings.h"

#include "TextConversion.h"
#include "Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// Reading, removing and writing all use this one group name, so the array always lands where it is
// read from.
constexpr QStringView KindsGroup = u"kinds";

// A value outside the listed errors gives an empty view, and the message then has an empty reason.
QStringView ErrorText(KindError error)
{
    switch (error) {
    case KindError::EmptyName:
        return Texts::KindEmptyNameError;
    case KindError::BuiltInName:
        return Texts::KindBuiltInNameError;
    case KindError::RepeatedName:
        return Texts::KindRepeatedNameError;
    case KindError::NoMarks:
        return Texts::KindNoMarksError;
    case KindError::UnknownMark:
        return Texts::KindUnknownMarkError;
    case KindError::NotAKindMark:
        return Texts::KindNotAKindMarkError;
    case KindError::RepeatedMark:
        return Texts::KindRepeatedMarkError;
    case KindError::TakenAndTakenOut:
        return Texts::KindTakenAndTakenOutError;
    case KindError::CoefficientNotNumber:
        return Texts::KindCoefficientNotNumberError;
    case KindError::CoefficientOutOfRange:
        return Texts::KindCoefficientOutOfRangeError;
    case KindError::CoefficientTooFine:
        return Texts::KindCoefficientTooFineError;
    case KindError::DateNotReal:
        return Texts::KindDateNotRealError;
    case KindError::ThresholdNotLength:
        return Texts::KindThresholdNotLengthError;
    case KindError::RepeatedThreshold:
        return Texts::KindRepeatedThresholdError;
    case KindError::PercentNotNumber:
        return Texts::KindPercentNotNumberError;
    case KindError::PercentOutOfRange:
        return Texts::KindPercentOutOfRangeError;
    }
    return {};
}

QStringView FieldText(KindField field)
{
    switch (field) {
    case KindField::Name:
        return Texts::KindNameField;
    case KindField::Marks:
        return Texts::KindMarksField;
    case KindField::TakenOut:
        return Texts::KindTakenOutField;
    case KindField::Thresholds:
        return Texts::KindThresholdsField;
    }
    return {};
}

} // namespace

QString KindsSettingsPath(const QString& registerSettingsPath)
{
    // Only the folder of the given path is kept: a settings file /home/u/.config/reg/reg.ini gives
    // /home/u/.config/reg/kinds.ini.
    return QFileInfo(registerSettingsPath).dir().filePath(u"kinds.ini"_s);
}

std::vector<KindTexts> LoadUserKindTexts(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    std::vector<KindTexts> texts;
    // beginReadArray gives the stored count; with no file or no group it is 0, and the result is
    // empty.
    const int count = settings.beginReadArray(KindsGroup.toString());
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        // A key that is absent reads as an empty string, so an entry missing a field still yields
        // four texts for the parser to judge.
        texts.push_back({ToAnsi(settings.value(u"name"_s).toString()), ToAnsi(settings.value(u"marks"_s).toString()),
            ToAnsi(settings.value(u"takenOut"_s).toString()), ToAnsi(settings.value(u"thresholds"_s).toString())});
    }
    settings.endArray();
    return texts;
}

UserKindsLoad LoadUserKinds(const QString& path)
{
    UserKindsLoad load;
    for (const KindTexts& texts : LoadUserKindTexts(path)) {
        // Parsing against load.kinds means checks that look at earlier kinds see only accepted
        // entries; a skipped entry is never compared with later ones.
        const KindParse parse = ParseKind(texts, load.kinds);
        if (parse.problems.empty())
            load.kinds.push_back(parse.kind);
        else
            load.problems.append(Texts::KindSkippedMessage.toString().arg(
                KindProblemText(parse.problems.front(), FromAnsi(texts.name)), QDir::toNativeSeparators(path)));
    }
    return load;
}

UserKindsCheck CheckUserKinds(const std::vector<KindTexts>& texts)
{
    UserKindsCheck check;
    for (const KindTexts& entry : texts) {
        const KindParse parse = ParseKind(entry, check.kinds);
        // Unlike LoadUserKinds this returns at the first wrong entry, with kinds holding only the
        // entries before it.
        if (!parse.problems.empty()) {
            check.problem = KindProblemText(parse.problems.front(), FromAnsi(entry.name));
            return check;
        }
        check.kinds.push_back(parse.kind);
    }
    return check;
}

bool SaveUserKinds(const QString& path, const std::vector<KindTexts>& texts)
{
    QSettings settings(path, QSettings::IniFormat);
    // The old group is removed first, so entries of an earlier, longer list do not stay behind
    // past the new count.
    settings.remove(KindsGroup.toString());
    settings.beginWriteArray(KindsGroup.toString(), static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(u"name"_s, FromAnsi(texts[i].name));
        settings.setValue(u"marks"_s, FromAnsi(texts[i].marks));
        settings.setValue(u"takenOut"_s, FromAnsi(texts[i].takenOut));
        settings.setValue(u"thresholds"_s, FromAnsi(texts[i].thresholds));
    }
    settings.endArray();
    // sync writes the file at once, so status reflects a write that failed; only NoError counts as
    // success.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::vector<ServiceKind> KindsWithUserKinds(const std::vector<ServiceKind>& user)
{
    // Built-in kinds come first and the user's follow, in the file's order, so a built-in kind
    // keeps its position however many user kinds there are.
    std::vector<ServiceKind> kinds = BuiltInKinds();
    kinds.insert(kinds.end(), user.begin(), user.end());
    return kinds;
}

QString KindProblemText(const KindProblem& problem, const QString& kindName)
{
    // A name that is blank after trimming is shown as the unnamed-kind text; any other name is
    // shown trimmed.
    const QString name = kindName.trimmed().isEmpty() ? Texts::KindUnnamedText.toString() : kindName.trimmed();
    return Texts::KindProblemText.toString().arg(
        ErrorText(problem.error).toString(), FieldText(problem.field).toString(), FromAnsi(problem.part), name);
}
