// The program: reads the command line, then builds the application and the
// window and runs the event loop.
//
// The command line is read twice. First before any application object exists,
// so --help, --version and a usage error answer without a display and open no
// window: that reading knows Qt's documented options (-platform, -display,
// -style, ...) and passes over them. Then the whole argument list goes to
// QApplication, which takes out the options it uses, and the start is read
// from what Qt leaves, so a word Qt has taken is never read as a picture. A Qt
// option that Qt leaves (-display under Wayland, say) is passed over again.
// Between the two, the display Qt is to open is tried, so that a missing one
// is a sentence and status 2 rather than Qt's abort().
// Single-dash words are whole options, as Qt writes its own: "-platform" is
// one option, and an unknown "-bogus" is named whole.
#include "motifs/motifs.h"
#include "platform/core/terminal_text.h"
#include "platform/picture/picture_format.h"
#include "translations/translations.h"
#include "window/desktop.h"
#include "window/keys.h"
#include "window/form1.h"
#include "window/hack.h"
#include "qt_options.h"
#include "display_problem.h"
#include "platform/qt/platform_start.h"
#include "record_options.h"
#include "record_run.h"
#include "window/hack_options.h"
#include "platform/qt/end_signals.h"
#include "platform/qt/plain_message.h"
#include "platform/desktop/foreign_window.h"
#include "platform/qt/runtime_dir.h"
#include "platform/qt/utf8_locale.h"
#include "platform/picture/picture_file.h"
#include "platform/desktop/qt_data_device.h"
#include "platform/desktop/session_bus.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMetaObject>
#include <QScreen>

#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kExitUsage = 2; // a bad command line, as GNU programs exit

// What the command line asks the window to start with.
struct StartOptions {
    int motif = 1;    // the built-in motif, 1 to motifs::kBuiltInCount
    QString picture;  // a picture file to import at start, or empty
    bool fullScreen = false;
    QScreen* screen = nullptr; // the screen to open on; none: the primary one
    // Hack mode: the window to draw into, or the root window; none: the
    // ordinary window.
    enum class Host { None, Root, Window } host = Host::None;
    WId hostWindow = 0; // Host::Window's id
    HackOptions hack;   // -fps and -delay, in either mode
};

// The outcome of reading the command line: start the window, or exit at once
// with a status after the text has been printed.
struct ExitNow {
    int status;
};
using Reading = std::variant<StartOptions, ExitNow, RecordOptions>;

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// One line on stderr. The line may hold a name or a text from outside (a
// file's name, an option as typed, the decoder's reason), so it goes out
// with its control characters escaped.
void printError(const QString& line)
{
    const std::string safe = platform::terminalSafe(line.toUtf8().toStdString()) + '\n';
    std::fputs(safe.c_str(), stderr);
}

// A message of the program's own on stderr, after its name.
void complain(const QString& message)
{
    printError(QStringLiteral("quorvane: %1").arg(message));
}

// Qt's own warnings, laid out as Qt lays them out (QT_MESSAGE_PATTERN), go
// out as the program's do, line by line: they may quote what another
// program sent, such as the name of a type it offers.
void printQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QStringList lines = qFormatLogMessage(type, context, message).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        printError(line);
}

// The options, one member each; a new option is a member here, a line in
// read() and, when it changes the start, a field of StartOptions.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    CommandLine()
    {
        m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        m_parser.setApplicationDescription(tr(
            "Fill a window with a moving abstract picture: a hundred times a second the\n"
            "picture is enlarged a little and drawn back into itself, with a small motif\n"
            "stamped near the centre, so trails stream outwards. The buttons along the\n"
            "bottom choose the motif: 1 to 5 are built in, i imports a picture file."));
        m_options = {m_help, m_version, m_motif, m_fullScreen, m_screen, m_root, m_windowId, m_window};
        m_options += m_hackOptions.options();
        m_options += m_recordOptions.options();
        // Qt's, left out of the option list: a paragraph after it names the
        // ones a user reaches for.
        for (const QtOption& qt : qtOptions()) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            if (qt.valueName)
                option.setValueName(QString::fromLatin1(qt.valueName));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            m_options << option;
        }
        m_parser.addOptions(m_options);
        m_parser.addPositionalArgument(tr("picture"),
                                       tr("A picture file (JPEG, PNG, GIF, BMP or WebP) to start with, "
                                          "imported as the \"i\" button imports it."),
                                       tr("[picture]"));
    }

    Reading read(const QStringList& arguments)
    {
        if (!m_parser.parse(arguments))
            return usageError(parseError(arguments));
        if (m_parser.isSet(m_help)) {
            print(stdout, helpText());
            return ExitNow{0};
        }
        if (m_parser.isSet(m_version)) {
            print(stdout, versionText());
            return ExitNow{0};
        }

        StartOptions start;
        if (m_parser.isSet(m_motif)) {
            bool number = false;
            start.motif = m_parser.value(m_motif).toInt(&number);
            if (!number || start.motif < 1 || start.motif > motifs::kBuiltInCount)
                return usageError(tr("--motif takes a number from 1 to %1, not '%2'.")
                                      .arg(motifs::kBuiltInCount)
                                      .arg(m_parser.value(m_motif)));
        }
        start.fullScreen = m_parser.isSet(m_fullScreen);
        std::variant<HackOptions, QString> hack = m_hackOptions.read(m_parser);
        if (const auto* wrong = std::get_if<QString>(&hack))
            return usageError(*wrong);
        start.hack = std::get<HackOptions>(hack);
        // The screens are known once the window's application is there: the
        // first reading, with one of Qt Core alone, takes any name.
        if (m_parser.isSet(m_screen) && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            start.screen = screenNamed(m_parser.value(m_screen));
            if (!start.screen)
                return usageError(noSuchScreen(m_parser.value(m_screen)));
            // A Wayland compositor places ordinary windows itself.
            if (!start.fullScreen && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
                print(stderr, QStringLiteral("quorvane: %1\n")
                                  .arg(tr("On Wayland the compositor places the window; --screen applies there "
                                          "with --fullscreen.")));
        }
        if (std::optional<ExitNow> wrong = readHost(start))
            return *wrong;
        QStringList pictures = m_parser.positionalArguments();
        if (!start.hack.picture.isEmpty())
            pictures.prepend(start.hack.picture);
        if (pictures.size() > 1)
            return usageError(tr("One picture at most, not %1.").arg(pictures.size()));
        if (!pictures.isEmpty())
            start.picture = pictures.front();
        std::variant<RecordOptions, QString> record = m_recordOptions.read(m_parser, start.motif, start.picture);
        if (const auto* wrong = std::get_if<QString>(&record))
            return usageError(*wrong);
        if (m_recordOptions.asked(m_parser))
            return std::get<RecordOptions>(record);
        return start;
    }

private:
    // As a screensaver: the window xscreensaver made for it, named by
    // XSCREENSAVER_WINDOW when -root is given, else the root window. Returns
    // the usage error, if any.
    std::optional<ExitNow> readHost(StartOptions& start)
    {
        if (m_parser.isSet(m_windowId)) {
            start.host = StartOptions::Host::Window;
            if (!windowId(m_parser.value(m_windowId), start.hostWindow))
                return usageError(tr("--window-id takes a window's number, decimal or 0x hexadecimal, not '%1'.")
                                      .arg(m_parser.value(m_windowId)));
        } else if (m_parser.isSet(m_root)) {
            start.host = StartOptions::Host::Root;
            const QString named = qEnvironmentVariable("XSCREENSAVER_WINDOW");
            if (!named.isEmpty()) {
                start.host = StartOptions::Host::Window;
                if (!windowId(named, start.hostWindow))
                    return usageError(
                        tr("XSCREENSAVER_WINDOW holds a window's number, decimal or 0x hexadecimal, not '%1'.").arg(named));
            }
        }
        return std::nullopt;
    }

    // A window's number as X11 programs write it: decimal, or hexadecimal
    // after 0x.
    static bool windowId(const QString& text, WId& id)
    {
        bool ok = false;
        const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        id = WId(hex ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10));
        return ok && id != 0;
    }

    // A screen by the name the window system gives it (xrandr's DUMMY1,
    // a compositor's HEADLESS-2), else by its number in Qt's list.
    static QScreen* screenNamed(const QString& wanted)
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* screen : screens)
            if (screen->name() == wanted)
                return screen;
        bool number = false;
        const int index = wanted.toInt(&number);
        return number && index >= 0 && index < screens.size() ? screens[index] : nullptr;
    }

    static QString noSuchScreen(const QString& wanted)
    {
        QStringList names;
        const QList<QScreen*> screens = QGuiApplication::screens();
        // A screen the window system gives no name (the offscreen platform's)
        // goes by its number alone.
        for (int i = 0; i < screens.size(); ++i)
            names << (screens[i]->name().isEmpty() ? QString::number(i)
                                                   : tr("'%1' (%2)").arg(screens[i]->name(), QString::number(i)));
        if (names.size() == 1)
            return tr("There is no screen '%1'; the only screen is %2.").arg(wanted, names.front());
        return tr("There is no screen '%1'; the screens are %2.").arg(wanted, names.join(QStringLiteral(", ")));
    }

    // The formats line names what can be imported on this machine now: the
    // formats we read whose Qt decoder is installed (WebP's comes in a
    // package of its own).
    static QString versionText()
    {
        QStringList reads;
        QStringList missing;
        const QList<QByteArray> installed = QImageReader::supportedImageFormats();
        for (platform::PictureFormat format : platform::kPictureFormats)
            (installed.contains(platform::qtFormatName(format)) ? reads : missing)
                << QLatin1String(platform::formatName(format));
        QString formats = reads.join(QStringLiteral(", "));
        if (!missing.isEmpty())
            formats = tr("%1; not %2, whose Qt image format plugins are not installed")
                          .arg(formats, missing.join(QStringLiteral(", ")));
        return QStringLiteral("quorvane %1\n").arg(QStringLiteral(QUORVANE_VERSION)) +
               tr("Picture formats it reads: %1.").arg(formats) + QLatin1String("\n\n") +
               tr("Copyright (C) %1 The Quorvane developers.\n"
                  "License MIT: <https://opensource.org/licenses/MIT>.\n"
                  "This is free software: you are free to change and redistribute it.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n")
                   .arg(QStringLiteral(QUORVANE_COPYRIGHT_YEAR));
    }

    // The variables the program reads, a heading and a row each; help2man
    // makes the ENVIRONMENT section of them.
    static QString environmentText()
    {
        QString text = tr("Environment:\n"
                          "  QT_QPA_PLATFORM         The window system, as -platform gives it; -platform\n"
                          "                          wins where both are given.\n");
        text += helpRow(QStringLiteral("DISPLAY"), tr("The X display to open, where -display names none."));
        text += helpRow(QStringLiteral("WAYLAND_DISPLAY"),
                        tr("The Wayland display to open; where it is not set, wayland-0."));
        text += tr("  XSCREENSAVER_WINDOW     With -root, the window to draw into, as a number.\n");
        text += helpRow(QStringLiteral("LANGUAGE"),
                        tr("The languages to use, best first, as de:fr; Quorvane speaks the first of them "
                           "it knows (English, German or French). It counts only where the locale of "
                           "messages is not C."));
        text += helpRow(QStringLiteral("LC_ALL"),
                        tr("The locale, over LC_MESSAGES and LANG; its language is used where LANGUAGE "
                           "names none that Quorvane speaks. LC_ALL=C gives English, whatever LANGUAGE "
                           "says."));
        text += helpRow(QStringLiteral("LC_MESSAGES"), tr("The locale of messages, where LC_ALL is not set."));
        text += helpRow(QStringLiteral("LANG"), tr("The locale, where neither LC_ALL nor LC_MESSAGES is set."));
        text += helpRow(QStringLiteral("XDG_RUNTIME_DIR"),
                        tr("The folder of the Wayland display's socket and of the session bus. Where it is "
                           "not set, Quorvane makes a private one for as long as it runs."));
        text += helpRow(QStringLiteral("TMPDIR"),
                        tr("Where that private folder is made; where it is not set, /tmp."));
        text += helpRow(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                        tr("The session bus, through which the screensaver is kept away in full screen; "
                           "where it is not set, XDG_RUNTIME_DIR/bus if that is there. No bus is ever "
                           "started."));
        return text;
    }

    // The statuses the program exits with; help2man makes a section of them,
    // which becomes EXIT STATUS.
    static QString exitStatusText()
    {
        QString text = tr("Exit status:") + QLatin1Char('\n');
        text += helpRow(QStringLiteral("0"),
                        tr("The window was closed, the screensaver's window went, or the help or the "
                           "version was shown."));
        text += helpRow(QString::number(kExitUsage),
                        tr("The start was refused: an unknown option, a wrong value, no display to open, "
                           "or, as a screensaver, no window to draw into."));
        text += helpRow(QStringLiteral("128+N"),
                        tr("Ended by signal N: SIGHUP, SIGINT or SIGTERM (129, 130, 143)."));
        return text;
    }

    // Qt's help text, whose first line is the usage line "Usage: NAME
    // [options] ...", NAME being the path the program was started by. The
    // program's own name goes there, so the manual page made from this text
    // is the same wherever it is built.
    //
    // After Qt's text: Qt's own options, the environment, the exit statuses,
    // the screensaver and the keys. The headings are the ones help2man makes
    // sections of.
    QString helpText() const
    {
        QString text = m_parser.helpText();
        const QString startedAs = QCoreApplication::arguments().value(0);
        if (const qsizetype at = startedAs.isEmpty() ? -1 : text.indexOf(startedAs); at >= 0)
            text.replace(at, startedAs.size(), QStringLiteral("quorvane"));
        text += QLatin1Char('\n');
        text += tr("Qt's options:") + QLatin1Char('\n');
        for (const QtOption& qt : qtOptions()) {
            QString name = QLatin1Char('-') + QLatin1String(qt.name);
            if (qt.valueName)
                name += QStringLiteral(" <%1>").arg(tr(qt.valueName));
            text += helpRow(name, tr(qt.what));
        }
        text += QLatin1Char('\n');
        text += environmentText() + QLatin1Char('\n') + exitStatusText() + QLatin1Char('\n');
        text += HackOptionReader::helpText();
        text += QLatin1Char('\n') + RecordOptionReader::helpText();
        // The keys last, as F1 lists them: the same table.
        text += QLatin1Char('\n') + tr("Keys:") + QLatin1Char('\n');
        for (const KeyListEntry& key : keyList())
            text += helpRow(key.keys, key.what);
        return text;
    }

    // Why the parser refused the arguments, in the program's words: an
    // unknown option is named as it was written, dashes and all, with the
    // way to open a file whose name begins with a dash.
    QString parseError(const QStringList& arguments) const
    {
        const QStringList unknown = m_parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            const QString wrong = valueError(arguments);
            return wrong.isEmpty() ? m_parser.errorText() : wrong;
        }
        QString written = unknown.front();
        for (const QString& argument : arguments.mid(1)) {
            if (argument == QLatin1String("--"))
                break;
            const QString name = argument.section(QLatin1Char('='), 0, 0);
            if (name == QLatin1Char('-') + unknown.front() || name == QLatin1String("--") + unknown.front()) {
                written = argument;
                break;
            }
        }
        return tr("Unknown option '%1'. To open a file of that name, put -- before it.").arg(written);
    }

    // The parser's other refusals, an option's value missing at the end or
    // given to an option that takes none, as the parser reads the words:
    // the word after an option that takes a value is that value, whatever
    // it looks like, and nothing after "--" is an option. Empty when the
    // words hold neither.
    QString valueError(const QStringList& arguments) const
    {
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QString& word = arguments[i];
            if (word == QLatin1String("--"))
                break;
            if (word.size() < 2 || !word.startsWith(QLatin1Char('-')))
                continue;
            const QString written = word.section(QLatin1Char('='), 0, 0);
            const QCommandLineOption* option = optionNamed(written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1));
            if (!option)
                continue;
            const bool givenInline = word.size() > written.size();
            if (option->valueName().isEmpty() && givenInline)
                return tr("%1 takes no value.").arg(written);
            if (!option->valueName().isEmpty() && !givenInline && ++i == arguments.size())
                return tr("%1 needs a value.").arg(written);
        }
        return {};
    }

    const QCommandLineOption* optionNamed(const QString& name) const
    {
        for (const QCommandLineOption& option : m_options)
            if (option.names().contains(name))
                return &option;
        return nullptr;
    }

    ExitNow usageError(const QString& reason)
    {
        complain(reason);
        printError(helpText().section(QLatin1Char('\n'), 0, 0));
        printError(tr("Try 'quorvane --help' for more information."));
        return ExitNow{kExitUsage};
    }

    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_options; // every option the parser knows
    HackOptionReader m_hackOptions;
    RecordOptionReader m_recordOptions;
    QCommandLineOption m_help{{QStringLiteral("h"), QStringLiteral("help")},
                              tr("Display this help and exit.")};
    QCommandLineOption m_version{QStringLiteral("version"), tr("Output version information and exit.")};
    QCommandLineOption m_motif{QStringLiteral("motif"),
                               tr("Start with built-in motif N, 1 to %1 (the default is 1).")
                                   .arg(motifs::kBuiltInCount),
                               QStringLiteral("N")};
    QCommandLineOption m_fullScreen{QStringLiteral("fullscreen"),
                                    tr("Start in full screen; F11 or Esc leaves it.")};
    QCommandLineOption m_screen{QStringLiteral("screen"),
                                tr("Open centred on this screen, or fill it with --fullscreen: its name as xrandr "
                                   "or the compositor shows it (DUMMY1, HEADLESS-2), or its number, from 0."),
                                tr("NAME|N")};
    QCommandLineOption m_root{QStringLiteral("root"),
                              tr("As a screensaver: draw into the window XSCREENSAVER_WINDOW names, or on "
                                 "the root window when it names none. X11 only.")};
    QCommandLineOption m_windowId{QStringLiteral("window-id"),
                                  tr("As a screensaver: draw into the window with this number, decimal or "
                                     "0x hexadecimal, following its size. X11 only."),
                                  QStringLiteral("ID")};
    QCommandLineOption m_window{QStringLiteral("window"),
                                tr("An ordinary window, as without -root; xscreensaver's way to ask for one.")};
};

// The first reading, before the window's application object: one of Qt Core
// alone, which needs no display, so that the answers come in the user's
// language. It works on copies of the argument pointers, which Qt may
// reorder, and is gone before the window's is made. Where the window is to
// start, the display Qt is to open is checked, and held open in `display`.
Reading readEarly(int argc, char* argv[], const QStringList& arguments, platform::DisplayCheck& display)
{
    std::vector<char*> copies(argv, argv + argc + 1);
    int count = argc;
    QCoreApplication core(count, copies.data());
    translations::install(core);
    Reading reading = CommandLine().read(arguments);
    if (std::holds_alternative<StartOptions>(reading)) {
        display = platform::checkDisplay({qtOptionValue(arguments, "platform"), qtOptionValue(arguments, "display"),
                                          qtOptionValue(arguments, "platformpluginpath")});
        if (const QString problem = DisplayWords::problem(display); !problem.isEmpty()) {
            complain(problem);
            return ExitNow{kExitUsage};
        }
        if (const QString note = DisplayWords::notInstalledNote(display); !note.isEmpty())
            complain(note);
    }
    return reading;
}

// "Cannot import PATH: REASON", PATH as the file system spells it: its own
// bytes, so that those which are no UTF-8 come out as \xNN rather than as
// the U+FFFD its QString holds, set off as an isolate like every name.
void printImportFailure(const QString& path, const QString& reason)
{
    const QChar stand = QChar(0xE000); // a private-use character, for the path
    QString said = platform::afterColon(reason);
    said.replace(stand, QChar::ReplacementCharacter);
    QByteArray line = QStringLiteral("quorvane: %1")
                          .arg(QCoreApplication::translate("main", "Cannot import %1: %2").arg(stand, said))
                          .toUtf8();
    const QByteArray name = platform::kIsolateStart + platform::nativeName(path) + platform::kIsolateEnd;
    if (const qsizetype at = line.indexOf(QString(stand).toUtf8()); at >= 0)
        line.replace(at, QString(stand).toUtf8().size(), name);
    const std::string safe = platform::terminalSafe(line.toStdString()) + '\n';
    std::fputs(safe.c_str(), stderr);
}

// Hack mode: the display alone in the host window until the host goes, or a
// signal ends the program.
int runHack(const StartOptions& start)
{
    if (!platform::foreignWindowsReachable()) {
        complain(CommandLine::tr("As a screensaver it draws into an X11 window, so it runs on X11 only, not on %1.")
                       .arg(QGuiApplication::platformName()));
        return kExitUsage;
    }
    const WId host = start.host == StartOptions::Host::Root ? platform::rootWindow() : start.hostWindow;
    HackForm form(host);
    const HackOptionEffects hackOptions(form, start.hack);
    QObject::connect(&form, &Form1::importFailed, &printImportFailure);
    // exit(), not quit(): quit() first asks every top-level window to close,
    // and the host's stand-in in this process (QWindow::fromWinId) is one of
    // them that never does.
    QObject::connect(&form, &HackForm::hostGone, [] { QCoreApplication::exit(0); });
    if (!form.start()) {
        complain(CommandLine::tr("There is no window 0x%1 to draw into.").arg(host, 0, 16));
        return kExitUsage;
    }
    if (start.motif != 1)
        form.Option1_Click(start.motif - 1);
    if (!start.picture.isEmpty())
        form.importFile(QFileInfo(start.picture).absoluteFilePath());
    return QCoreApplication::exec();
}

// The window, until it is closed or a signal ends the program.
int runWindow(const StartOptions& start)
{
    Form1 form;
    Desktop desktop(form);
    const HackOptionEffects hackOptions(form, start.hack);
    form.setWindowIcon(QIcon::fromTheme(QStringLiteral(QUORVANE_APP_ID), motifs::windowIcon()));
    QObject::connect(&form, &Form1::importFailed, &printImportFailure);
    // Full screen from the first frame; leaving it gives the start size,
    // centred.
    if (start.fullScreen)
        desktop.fullScreen.set(true);
    form.start(start.screen);
    if (start.motif != 1)
        form.Option1_Click(start.motif - 1);
    if (!start.picture.isEmpty()) {
        // As the "i" button does it once its dialog has given the path, from
        // inside the event loop with the window up.
        const QString path = QFileInfo(start.picture).absoluteFilePath();
        QMetaObject::invokeMethod(&form, [&form, path] { form.importFile(path); }, Qt::QueuedConnection);
    }
    return QCoreApplication::exec();
}

// --record: no window, so no display; Qt Gui's pictures on the offscreen
// platform, and the translations for the lines it prints.
int recordClip(int argc, char* argv[], const RecordOptions& record)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const platform::PrivateRuntimeDir runtimeDir;
    QGuiApplication app(argc, argv);
    translations::install(app);
    return runRecording(record);
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(&printQtMessage);
    // Before the first of Qt's application objects, the early reading's.
    platform::settleUtf8Locale();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    platform::DisplayCheck display;
    const Reading early = readEarly(argc, argv, arguments, display);
    if (const auto* exit = std::get_if<ExitNow>(&early))
        return exit->status;
    if (const auto* record = std::get_if<RecordOptions>(&early))
        return recordClip(argc, argv, *record);

    // Before Qt starts: the platform that can start, the session bus that
    // exists or none, a runtime folder for Qt where the environment names
    // none, and on Wayland our data device the only one where Qt lets its
    // own be switched off. A platform plugin that fails as it starts is a
    // sentence.
    QByteArray platformValue;
    steerPlatform(display, argc, argv, platformValue);
    platform::settleSessionBus();
    platform::PrivateRuntimeDir runtimeDir;
    platform::switchQtsDataDeviceOff();
    platform::PlatformStart platformStart(
        [&](const QString& reason) {
            complain(DisplayWords::startFailed(display.startsOn, reason));
            runtimeDir.remove();
        },
        kExitUsage);
    QApplication app(argc, argv); // takes out the options Qt uses
    display.held.release();       // Qt's own connection is open
    platformStart.endAtEventLoop();
    translations::install(app);
    // These signals end the event loop as closing the window does, so that
    // everything held is given back on the way out.
    platform::EndSignals endSignals;
    QObject::connect(&endSignals, &platform::EndSignals::arrived, [](int signal) { QCoreApplication::exit(128 + signal); });
    const Reading reading = CommandLine().read(QCoreApplication::arguments());
    if (const auto* exit = std::get_if<ExitNow>(&reading))
        return exit->status;
    const StartOptions& start = std::get<StartOptions>(reading);
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    // The id names the desktop entry, the metainfo and the icon; on Wayland
    // it is the window's app id.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));

    if (start.host != StartOptions::Host::None)
        return runHack(start);

    return runWindow(start);
}
