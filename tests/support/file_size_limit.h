// A disk that fills up, for the tests of saving: files of this process may
// grow to a number of bytes and no further, as long as the object lives.
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace testing_support {

// A write past the limit fails with EFBIG ("File too large"), as one on a
// full disk fails with ENOSPC. SIGXFSZ, which the kernel sends with it, is
// ignored meanwhile, so that the write returns instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace testing_support
