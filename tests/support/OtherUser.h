#pragma once

#include <QString>

#include <functional>

// For the tests of what another user of a shared folder can do: only root can act as another.
bool CanActAsAnotherUser();

// Runs `body` in a child process as the user "nobody" (with its group) and gives what it returns,
// or -1 when the child did not end by returning. The child reports its own findings on stderr.
int RunAsNobody(const std::function<int()>& body);

// The numbers of the user "nobody" and of its group.
unsigned NobodyUser();
unsigned NobodyGroup();

// Gives the file, or the link itself when `link`, to the user "nobody" and its group. False when
// the system refused it.
bool GiveToNobody(const QString& path, bool link);
