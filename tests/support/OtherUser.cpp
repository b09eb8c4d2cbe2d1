/*
 * Lets tests run code as the user "nobody" and give files to that user. On Windows every call
 * reports that it cannot. Elsewhere the user is looked up with getpwnam on each call, and
 * RunAsNobody forks.
 */
#include "OtherUser.h"

#include <QFile>

#ifdef Q_OS_WIN

// Windows has no such user: the tests that need one skip there.
bool CanActAsAnotherUser()
{
    return false;
}

unsigned NobodyUser()
{
    return 0;
}

unsigned NobodyGroup()
{
    return 0;
}

int RunAsNobody(const std::function<int()>&)
{
    return -1;
}

bool GiveToNobody(const QString&, bool)
{
    return false;
}

#else

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

const passwd* Nobody()
{
    return ::getpwnam("nobody");
}

} // namespace

bool CanActAsAnotherUser()
{
    // Only an effective root can switch to another user.
    return ::geteuid() == 0 && Nobody() != nullptr;
}

unsigned NobodyUser()
{
    // Without a "nobody" entry, 65534 is used.
    return Nobody() ? Nobody()->pw_uid : 65534;
}

unsigned NobodyGroup()
{
    return Nobody() ? Nobody()->pw_gid : 65534;
}

int RunAsNobody(const std::function<int()>& body)
{
    const uid_t user = NobodyUser();
    const gid_t group = NobodyGroup();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The groups are set before the user, because once setuid drops root the other calls would
        // be refused; a child that cannot switch exits 126 without running the body.
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            ::_exit(126);
        const int result = body();
        std::fflush(nullptr);
        ::_exit(result);
    }
    int status = 0;
    // Waits with no limit; a child ended by a signal gives -1.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool GiveToNobody(const QString& path, bool link)
{
    const QByteArray name = QFile::encodeName(path);
    // lchown changes the owner of the link itself, chown that of the file it points to.
    return (link ? ::lchown(name.constData(), NobodyUser(), NobodyGroup())
                 : ::chown(name.constData(), NobodyUser(), NobodyGroup()))
        == 0;
}

#endif
