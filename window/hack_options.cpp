#include "hack_options.h"

#include "frame_rate.h"
#include "form1.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>

namespace {

// The display presents at least once in 100 ms whatever it is told (a
// present that waits longer for the window system goes out anyway): a longer
// gap is taken as that. It is not refused, since a screensaver restarts a
// hack that exits at once.
constexpr int kMostGapUs = 100'000;

// A leading ~ or ~/ as the home folder. xscreensaver's settings dialog writes
// a file under the home folder as ~/NAME, and xscreensaver starts a hack
// without a shell where its line has no shell characters, so no shell has
// expanded it; the hosts' own hacks expand it so for their file settings.
QString expandedHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

QString HackOptionReader::helpText()
{
    return tr("As a screensaver:\n"
              "With -root or -window-id the picture fills the window a\n"
              "screensaver gives it, with no buttons and no keys, until that\n"
              "window goes. Quorvane takes the options every screensaver hack\n"
              "takes: -fps, -delay and -visual V as above, and\n"
              "-install and -mono, which change nothing.\n"
              "Installed, the hack is PREFIX/libexec/xscreensaver/quorvane and its\n"
              "settings for xscreensaver are PREFIX/share/xscreensaver/config/quorvane.xml;\n"
              "mate-screensaver finds it by\n"
              "PREFIX/share/applications/screensavers/quorvane.desktop.\n"
              "PREFIX is the install prefix: /usr for the Debian package.\n"
              "For xscreensaver, add the line \"quorvane -root\" to the programs:\n"
              "list in ~/.xscreensaver, written as the lines around it are, then\n"
              "choose Quorvane in xscreensaver-settings.\n");
}

QList<QCommandLineOption> HackOptionReader::options() const
{
    return {m_fps, m_delay, m_picture, m_install, m_mono};
}

std::variant<HackOptions, QString> HackOptionReader::read(const QCommandLineParser& parser) const
{
    HackOptions hack;
    hack.showFrameRate = parser.isSet(m_fps);
    hack.picture = expandedHome(parser.value(m_picture));
    if (parser.isSet(m_delay)) {
        bool number = false;
        const qlonglong us = parser.value(m_delay).toLongLong(&number);
        if (!number || us < 0)
            return tr("--delay takes a number of microseconds, 0 or more, not '%1'.").arg(parser.value(m_delay));
        if (us > 0)
            hack.leastPresentGap = std::chrono::microseconds(std::min<qlonglong>(us, kMostGapUs));
    }
    return hack;
}

HackOptionEffects::HackOptionEffects(Form1& form, const HackOptions& options)
{
    if (options.showFrameRate)
        frameRate = std::make_unique<FrameRate>(form);
    // The ticks stay every 10 ms; their frames wait in the display's queue
    // for the present that shows them.
    if (options.leastPresentGap)
        form.Picture2.setLeastPresentInterval(*options.leastPresentGap);
}

HackOptionEffects::~HackOptionEffects() = default;
