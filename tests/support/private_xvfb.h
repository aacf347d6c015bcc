// An X server of the test's own (Xvfb) on the display number it picks, with
// no Qt: started with the arguments given, ended with SIGTERM, waited for,
// and killed if it does not end. Plain POSIX, for tests of plain xcb code.
#pragma once

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {

class PrivateXvfb {
public:
    // extra: more of Xvfb's arguments, such as "-extension", "Present".
    explicit PrivateXvfb(const std::string& screen, std::vector<std::string> extra = {})
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        // -noreset: a test that closes its last connection and opens another
        // (one client a case) must not meet the server in its reset.
        std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(pipe[1]), "-nolisten", "tcp",
                                         "-noreset", "-screen", "0", screen};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(pipe[1]);
        if (!started) {
            m_pid = -1;
            close(pipe[0]);
            return;
        }
        // The server writes its display number once it listens.
        std::string number;
        pollfd p{pipe[0], POLLIN, 0};
        char c = 0;
        while (number.find('\n') == std::string::npos && poll(&p, 1, 30000) > 0 && read(pipe[0], &c, 1) == 1)
            number += c;
        close(pipe[0]);
        if (!number.empty() && number.back() == '\n')
            m_name = ":" + number.substr(0, number.size() - 1);
    }
    ~PrivateXvfb() { end(); }
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    bool up() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }

    // Ends the server: SIGTERM, up to 5 s to end, then SIGKILL.
    void end()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 500; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            usleep(10000);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

} // namespace test_support
