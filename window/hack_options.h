// The options every screensaver hack takes, as xscreensaver and its settings
// dialog pass them: -fps shows the frame rate, -delay sets the least time
// between presents, and -install, -visual and -mono, which older
// screensavers pass to every hack, are accepted and change nothing. -fps and
// -delay work in the ordinary window too (--fps, --delay). --picture names
// the picture as the settings dialog's file chooser can, whose value must
// follow an option.
#pragma once

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

class Form1;
class FrameRate;
class QCommandLineParser;

struct HackOptions {
    bool showFrameRate = false;
    // The least time between two presents; none: the window system's pace.
    std::optional<std::chrono::microseconds> leastPresentGap;
    QString picture; // --picture's, or empty
};

// What the options add to a window, for as long as this is kept.
struct HackOptionEffects {
    HackOptionEffects(Form1& form, const HackOptions& options);
    ~HackOptionEffects();

    std::unique_ptr<FrameRate> frameRate;
};

class HackOptionReader {
    Q_DECLARE_TR_FUNCTIONS(HackOptionReader)

public:
    // To be added to the command line's parser.
    QList<QCommandLineOption> options() const;
    // What the parser found of them, or the sentence that says what is wrong.
    std::variant<HackOptions, QString> read(const QCommandLineParser& parser) const;

    // The help's paragraph on the program as a screensaver. Its lines start
    // in the first column, so that the manual page has a section of plain
    // paragraphs; PREFIX stands for the install prefix, which the manual page
    // writes out, and the line that says so stays out of it.
    static QString helpText();

private:
    QCommandLineOption m_fps{QStringLiteral("fps"),
                             tr("Show the frame rate in the bottom left corner: frames shown a second and ticks a second.")};
    QCommandLineOption m_picture{QStringLiteral("picture"),
                                 tr("The picture file to start with, like a picture named after the options."),
                                 tr("FILE")};
    QCommandLineOption m_delay{QStringLiteral("delay"),
                               tr("At least N microseconds between two frames shown, up to 100000 (0.1 s); "
                                  "the picture still moves a hundred times a second."),
                               QStringLiteral("N")};
    // -visual V, which screensavers pass too, is one of Qt's own options
    // (main.cpp's table): Qt's X11 platform reads it, and the hack's window,
    // which another program made, keeps its own visual.
    QCommandLineOption m_install{QStringLiteral("install"), tr("Accepted, as screensavers pass it; no effect.")};
    QCommandLineOption m_mono{QStringLiteral("mono"), tr("Accepted, as screensavers pass it; no effect.")};
};
