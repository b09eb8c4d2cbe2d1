/*
 * Starts a program as a child process with its standard output on a pipe, reads that output line
 * by line, kills the child and collects its status. Windows does this through QProcess; other
 * systems use posix_spawn, poll and waitpid. ReadLine keeps any bytes after a line end in
 * m_buffer, so later calls give the following lines whole. On POSIX, Wait reaps the child and sets
 * m_reaped, and from then on Signal and the destructor leave that pid alone. RunForked runs a
 * function in a forked copy of the test process under a time limit.
 */
#include "ChildProcess.h"

#ifdef Q_OS_WIN
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#else
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN

namespace {

// The exit code QProcess::kill gives the process it ends (TerminateProcess), told apart from
// one the child returns itself by QProcess's crash status.
constexpr int KilledStatus = -1;

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
    : m_process(std::make_unique<QProcess>())
{
    QStringList list;
    for (const std::string& argument : arguments)
        list.append(QString::fromStdString(argument));
    // Only standard output is read through QProcess; the child's standard error goes straight to
    // the test's own, so its reports appear in the test log.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QString::fromStdString(program), list);
    // Waits up to 10 seconds for the start; a program that cannot start leaves m_started false,
    // and started() reports that.
    m_started = m_process->waitForStarted(10000);
}

ChildProcess::~ChildProcess()
{
    // A child that has already ended is left alone; the wait lets the kill take effect before the
    // QProcess is destroyed.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(10000);
    }
}

bool ChildProcess::started() const
{
    return m_started;
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        // A whole line already buffered is given before any wait, so several lines that came in
        // one read are handed out one per call.
        if (const size_t lf = m_buffer.find('\n'); lf != std::string::npos) {
            std::string line = m_buffer.substr(0, lf);
            m_buffer.erase(0, lf + 1);
            // The C runtime writes a line end of its standard output in text mode as CR LF.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        if (deadline.hasExpired())
            return {};
        // A failed wait and an expired deadline both give an empty line, the same result as an
        // empty line the child printed.
        if (!m_process->waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return {};
        // Everything available is appended; text after the first line end waits in m_buffer for
        // the next call.
        m_buffer += m_process->readAllStandardOutput().toStdString();
    }
}

void ChildProcess::Kill()
{
    if (m_process->state() != QProcess::NotRunning)
        m_process->kill();
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    // A child that has already ended is not waited for; a timeout gives no status and leaves the
    // child running.
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(static_cast<int>(timeout.count())))
        return std::nullopt;
    // A crash exit, which is how QProcess reports the end Kill causes, becomes KilledStatus so
    // that Killed can recognise it.
    return m_process->exitStatus() == QProcess::CrashExit ? KilledStatus : m_process->exitCode();
}

bool ChildProcess::Killed(int status)
{
    return status == KilledStatus;
}

#else

extern char** environ;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    // Without a pipe no child starts: m_pid and m_output stay -1, so started() is false and the
    // destructor closes nothing.
    if (::pipe(pipeEnds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The child's copy of the read end is closed, so only this process reads the pipe.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // argv[0] is the program path itself; the strings outlive the posix_spawn call that reads
    // them.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The program is taken as a path, not searched for in PATH, and gets this process's
    // environment; on failure m_pid stays -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // The read end is kept even when the spawn failed; the destructor closes it.
    m_output = pipeEnds[0];
}

ChildProcess::~ChildProcess()
{
    // A child that Wait reaped is not signalled again, because its pid may belong to another
    // process by now; an unreaped one is killed and collected so it does not linger.
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_output >= 0)
        ::close(m_output);
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const size_t lf = m_buffer.find('\n'); lf != std::string::npos) {
            std::string line = m_buffer.substr(0, lf);
            m_buffer.erase(0, lf + 1);
            return line;
        }
        // The time left is measured again on each pass, so several partial reads together still
        // stop at the single deadline.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd ready{m_output, POLLIN, 0};
        // 0 is a timeout and below 0 an error; both end the call with an empty line.
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char bytes[256];
        // A read of 0 means every write end is closed, so the child's output is over.
        const ssize_t got = ::read(m_output, bytes, sizeof bytes);
        if (got <= 0)
            return {};
        // Only the bytes actually read are appended; a partial line stays in m_buffer for the next
        // pass.
        m_buffer.append(bytes, static_cast<size_t>(got));
    }
}

bool ChildProcess::started() const
{
    return m_pid > 0;
}

void ChildProcess::Kill()
{
    Signal(SIGKILL);
}

bool ChildProcess::Killed(int status)
{
    // Takes the raw waitpid status that Wait gives: true for a death by any signal, not only the
    // SIGKILL that Kill sends.
    return WIFSIGNALED(status);
}

void ChildProcess::Signal(int signal)
{
    if (m_pid > 0 && !m_reaped)
        ::kill(m_pid, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polls with WNOHANG every 2 ms instead of blocking, so the timeout holds; a child never
    // started or already reaped gives no status.
    while (m_pid > 0 && !m_reaped) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_reaped = true;
            return status;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

int RunForked(const std::function<int()>& body, std::chrono::milliseconds limit)
{
    // Flushing every stdio stream before fork keeps buffered output from being written twice, once
    // by each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The child leaves with _exit, which skips atexit handlers and the destructors it copied
        // from the test process, so it flushes by hand first. Only the low 8 bits reach the
        // parent: 257 comes back as 1.
        const int result = body();
        std::fflush(nullptr);
        ::_exit(result);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (ended < 0)
            return -1;
        // Past the limit the child is killed and collected, and -2 tells the caller that it hung.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return -2;
        }
        // Polls every 20 ms, so the limit is kept to within about that much.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

#endif
