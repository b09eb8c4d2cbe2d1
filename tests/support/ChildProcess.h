#pragma once

#include <QtGlobal>

#include <chrono>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
class QProcess;
#else
#include <sys/types.h>
#endif

// A child process for tests that kill it (or, on POSIX, signal it): started with its standard
// output on a pipe, killed and reaped when it goes if it still runs.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const;

    // The next line the child printed, without its line end; empty when none came within
    // `timeout` or the child closed its output.
    std::string ReadLine(std::chrono::milliseconds timeout);
    // Ends it at once, as a crash or the task manager would, with no chance to clean up.
    void Kill();
    // The status once the child has ended (waitpid's on POSIX, the exit code on Windows), or none
    // if it did not end in time.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // Whether a status that Wait gave is that of a child that Kill ended.
    static bool Killed(int status);

#ifndef Q_OS_WIN
    pid_t pid() const
    {
        return m_pid;
    }
    void Signal(int signal);
#endif

private:
    std::string m_buffer;
#ifdef Q_OS_WIN
    std::unique_ptr<QProcess> m_process;
    bool m_started = false;
#else
    pid_t m_pid = -1;
    int m_output = -1;
    bool m_reaped = false;
#endif
};

#ifndef Q_OS_WIN
// Runs `body` in a forked child process and gives what it returns, or -1 when the child did not
// end by returning. A child still running after `limit` is killed and gives -2: a test of a call
// that could wait for ever fails instead of hanging. The child reports its findings on stderr.
int RunForked(const std::function<int()>& body, std::chrono::milliseconds limit);
#endif
