/*
 * Holds the table of Qt's command-line options and lays out the rows of a help text in two
 * columns. The table keeps its texts untranslated, while helpRow wraps by counting characters and
 * so needs the text as it will be shown. qtOptionValue works apart from the table and searches the
 * arguments for whatever name it is given.
 */
#include "qt_options.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the literal as it is,
// so the table can be constexpr. A translation is found later under the same context,
// "CommandLine". The names stand without their dash.
constexpr QtOption kQtOptions[] = {
    {"platform", QT_TRANSLATE_NOOP("CommandLine", "name"),
     QT_TRANSLATE_NOOP("CommandLine", "The window system: xcb (X11), wayland, or offscreen (no window is shown); "
                                      "several, separated by ';', are tried in turn. The default is the desktop's.")},
    {"platformpluginpath", QT_TRANSLATE_NOOP("CommandLine", "path"),
     QT_TRANSLATE_NOOP("CommandLine", "A further folder of window system plugins.")},
    {"platformtheme", QT_TRANSLATE_NOOP("CommandLine", "name"),
     QT_TRANSLATE_NOOP("CommandLine", "The desktop's theme for the dialogs and icons, as gtk3 or xdgdesktopportal.")},
    {"plugin", QT_TRANSLATE_NOOP("CommandLine", "name"),
     QT_TRANSLATE_NOOP("CommandLine", "A further input plugin to load, as evdevtouch or tuiotouch.")},
    {"qmljsdebugger", QT_TRANSLATE_NOOP("CommandLine", "options"),
     QT_TRANSLATE_NOOP("CommandLine", "Qt's QML debugger, as port:1234; Quorvane has no QML to debug.")},
    {"qwindowgeometry", QT_TRANSLATE_NOOP("CommandLine", "geometry"),
     QT_TRANSLATE_NOOP("CommandLine", "The window's size and place, as 640x480+10+10.")},
    {"qwindowicon", QT_TRANSLATE_NOOP("CommandLine", "file"),
     QT_TRANSLATE_NOOP("CommandLine", "The window's icon, from a picture file.")},
    {"qwindowtitle", QT_TRANSLATE_NOOP("CommandLine", "title"),
     QT_TRANSLATE_NOOP("CommandLine", "The window's title.")},
    {"reverse", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Lay the dialogs out from right to left.")},
    {"session", QT_TRANSLATE_NOOP("CommandLine", "id"),
     QT_TRANSLATE_NOOP("CommandLine", "The session manager's id of the session to restore.")},
    {"display", QT_TRANSLATE_NOOP("CommandLine", "display"),
     QT_TRANSLATE_NOOP("CommandLine", "The X display to open, as :0 (X11 only).")},
    {"geometry", QT_TRANSLATE_NOOP("CommandLine", "geometry"),
     QT_TRANSLATE_NOOP("CommandLine", "As -qwindowgeometry (X11 only).")},
    {"title", QT_TRANSLATE_NOOP("CommandLine", "title"),
     QT_TRANSLATE_NOOP("CommandLine", "As -qwindowtitle (X11 only).")},
    {"icon", QT_TRANSLATE_NOOP("CommandLine", "file"),
     QT_TRANSLATE_NOOP("CommandLine", "As -qwindowicon (X11 only).")},
    {"name", QT_TRANSLATE_NOOP("CommandLine", "name"),
     QT_TRANSLATE_NOOP("CommandLine", "The instance name in the window's class, WM_CLASS (X11 only).")},
    {"visual", QT_TRANSLATE_NOOP("CommandLine", "id"),
     QT_TRANSLATE_NOOP("CommandLine", "The X visual to draw with, by its id (X11 only); as a screensaver it changes "
                                      "nothing, since the screensaver's window has its own.")},
    {"nograb", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Never grab the pointer or the keyboard (X11 only).")},
    {"dograb", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Grab them even under a debugger, which otherwise implies -nograb (X11 only).")},
    {"style", QT_TRANSLATE_NOOP("CommandLine", "style"),
     QT_TRANSLATE_NOOP("CommandLine", "The style of the dialogs and message boxes, as Fusion.")},
    {"stylesheet", QT_TRANSLATE_NOOP("CommandLine", "file"),
     QT_TRANSLATE_NOOP("CommandLine", "A Qt style sheet for the dialogs and message boxes.")},
    {"widgetcount", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "At the end, print how many widgets were left and the most there were at once.")},
};

// Where the second column of the help text's own lists starts, and the
// width its lines are wrapped to.
constexpr int kHelpColumn = 26;
constexpr int kHelpWidth = 79;

} // namespace

// The span refers to the static table, so it may be kept as long as the program runs.
std::span<const QtOption> qtOptions()
{
    return kQtOptions;
}

QString helpRow(const QString& name, const QString& what)
{
    QString text = QStringLiteral("  ") + name;
    QString line;
    // At least two spaces part a name from its description. With the indent of 2, a name of 22
    // characters makes 24 and shares the line; one of 23 makes 25 and stands alone.
    if (text.size() > kHelpColumn - 2) {
        text += QLatin1Char('\n');
        line = QString(kHelpColumn, QLatin1Char(' '));
    } else {
        line = text.leftJustified(kHelpColumn);
        text.clear();
    }
    // A fresh line already holds the name or its padding, so its size cannot tell whether a word
    // is on it.
    bool lineEmpty = true;
    for (const QString& word : what.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A line may be filled to exactly 79: at 70 characters a word of 8 still fits, one of 9
        // wraps. The first word of a line skips the test, so a word wider than the column overruns
        // it rather than leaving a blank line above.
        if (!lineEmpty && line.size() + 1 + word.size() > kHelpWidth) {
            text += line + QLatin1Char('\n');
            line = QString(kHelpColumn, QLatin1Char(' '));
            lineEmpty = true;
        }
        line += (lineEmpty ? QString() : QStringLiteral(" ")) + word;
        lineEmpty = false;
    }
    return text + line + QLatin1Char('\n');
}

QString qtOptionValue(const QStringList& arguments, const char* name)
{
    QString value;
    const QString single = QLatin1Char('-') + QLatin1String(name);
    // Starts after the program's name and stops one word early, so an option with no word after it
    // is passed over. Taking a value also steps past it: "-title -title x" gives "-title", not
    // "x".
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == single || arguments[i] == QLatin1Char('-') + single)
            value = arguments[++i];
    return value;
}
