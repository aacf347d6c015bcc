// load-picture-probe FILE [OUT.png]: loads FILE with LoadPicture and prints
// one line, "loaded WIDTH HEIGHT" or "refused KIND REASON", then
// "memory SELF DECODER", the most kilobytes the probe itself and its decoder
// process had resident, and "files N", how many descriptors it may still
// open; with OUT.png it also writes the loaded picture there. The decoder is
// this build's, or the program QUORVANE_PROBE_DECODER names. The corpus test runs one of these per
// file under a watchdog and a memory limit, so that a decoder that hangs or
// crashes shows up as a failure naming the file instead of taking the test
// down with it.
#include "picture_probe.h"

#include "platform/picture/picture_loader.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FILE [OUT.png]\n", argv[0]);
        return 2;
    }
    const char* program = std::getenv("QUORVANE_PROBE_DECODER");
    platform::setDecoderProgram(program ? QString::fromLocal8Bit(program) : QStringLiteral(QUORVANE_DECODER));
    const platform::LoadResult result = platform::LoadPicture(QString::fromLocal8Bit(argv[1]));
    rusage self{}, decoder{};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &decoder);
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    if (!result.ok()) {
        std::printf("refused %s %s\nmemory %ld %ld\nfiles %llu\n", failureName(*result.failure),
                    result.reason.toUtf8().constData(), self.ru_maxrss, decoder.ru_maxrss,
                    static_cast<unsigned long long>(files.rlim_cur));
        return 0;
    }
    if (argc == 3 && !result.picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 3;
    }
    std::printf("loaded %d %d\nmemory %ld %ld\nfiles %llu\n", result.picture.width(), result.picture.height(),
                self.ru_maxrss, decoder.ru_maxrss, static_cast<unsigned long long>(files.rlim_cur));
    return 0;
}
