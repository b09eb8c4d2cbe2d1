#pragma once

#include "Kinds.h"

#include <QString>
#include <QStringList>

#include <vector>

// The user's kinds of service, kept for the user in "kinds.ini" beside the register's settings in
// the per-user settings folder (never in the data file): one entry a kind, its name, marks, marks
// taken out and thresholds as the texts ParseKind reads.

// "kinds.ini" in the folder of the register's settings file.
QString KindsSettingsPath(const QString& registerSettingsPath);

// The kinds the file holds, in its order, and what was wrong with the entries left out, a message
// each naming the kind and its wrong entry. A missing file gives none of either. Never fails.
struct UserKindsLoad {
    std::vector<ServiceKind> kinds;
    QStringList problems;
};
UserKindsLoad LoadUserKinds(const QString& path);
// The texts of the kinds as the file holds them, right or wrong, for the editor.
std::vector<KindTexts> LoadUserKindTexts(const QString& path);

// The texts checked one after another (each against the built-in kinds and the ones before it):
// the kinds, or the first problem as a message naming the kind and its wrong entry.
struct UserKindsCheck {
    std::vector<ServiceKind> kinds; // with a problem, the kinds before the wrong one
    QString problem; // empty when every entry is right
};
UserKindsCheck CheckUserKinds(const std::vector<KindTexts>& texts);

// Replaces the file's kinds with these texts; false when the file could not be written.
bool SaveUserKinds(const QString& path, const std::vector<KindTexts>& texts);

// The built-in kinds, then the user's.
std::vector<ServiceKind> KindsWithUserKinds(const std::vector<ServiceKind>& user);

// A problem of a kind's texts as a message: what is wrong, the entry as written, and the kind.
QString KindProblemText(const KindProblem& problem, const QString& kindName);
