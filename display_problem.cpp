/*
 * Turns the result of a platform::DisplayCheck into translated sentences and carries its chosen
 * platform over to Qt. problem() picks the sentence by check.problem and leaves the longer cases
 * to two private helpers. notInstalledNote() and steerPlatform() act only where there is no
 * problem and startsAt is not 0, so a check that gives a problem text gives no note and changes
 * nothing. steerPlatform() has to run before the Qt application object is constructed, since Qt
 * reads the platform from argv and the environment then.
 */
#include "display_problem.h"

#include <cstring>

using platform::DisplayProblem;
using platform::NamedBy;

// A platform no plugin has, by where its name came from; with the package
// that brings it where Debian has one apart from Qt's own libraries.
QString DisplayWords::noSuchPlatform(const platform::DisplayCheck& check)
{
    const QString installed = check.installed.join(QStringLiteral(", "));
    // Only the sentences for a known package contain %3, so this flag must also decide whether a
    // third argument is filled in below.
    const bool known = !check.package.isEmpty();
    QString sentence;
    switch (check.platformBy) {
    case NamedBy::Option:
        sentence = known ? tr("There is no window system '%1' for -platform (the package %3 brings it); the "
                              "installed ones are %2.")
                         : tr("There is no window system '%1' for -platform; the installed ones are %2.");
        break;
    case NamedBy::Variable:
        sentence = known ? tr("There is no window system '%1' for QT_QPA_PLATFORM (the package %3 brings it); "
                              "the installed ones are %2.")
                         : tr("There is no window system '%1' for QT_QPA_PLATFORM; the installed ones are %2.");
        break;
    case NamedBy::Default:
        sentence = known ? tr("Qt's window system '%1' is not installed (the package %3 brings it); choose one "
                              "of %2 with -platform.")
                         : tr("Qt's window system '%1' is not installed; choose one of %2 with -platform.");
        break;
    }
    // Fills %1 and %2 in one pass and leaves %3, which is then the lowest marker left for the
    // package.
    sentence = sentence.arg(check.platform, installed);
    return known ? sentence.arg(check.package) : sentence;
}

// Wayland first, then X11, and neither can be opened.
QString DisplayWords::bothUnreachable(const platform::DisplayCheck& check)
{
    return tr("Neither the Wayland display '%1' nor the X display '%2' can be opened.")
        .arg(check.display, check.alsoXDisplay);
}

QString DisplayWords::problem(const platform::DisplayCheck& check)
{
    switch (check.problem) {
    case DisplayProblem::None:
        return {};
    case DisplayProblem::NoSuchPlatform:
        return noSuchPlatform(check);
    case DisplayProblem::NoDisplayVariables:
        return tr("There is no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set "
              "(-platform offscreen runs without one).");
    case DisplayProblem::NoXDisplayNamed:
        return tr("There is no X display to open: DISPLAY is not set, and -display names none.");
    case DisplayProblem::XDisplayUnreachable:
        return (check.displayBy == NamedBy::Option
                    ? tr("The X display '%1' that -display names cannot be opened.")
                    : tr("The X display '%1' that DISPLAY names cannot be opened."))
            .arg(check.display);
    case DisplayProblem::WaylandUnreachable:
        // A non-empty alsoXDisplay means X11 was a candidate too, so the sentence has to name both
        // displays.
        if (!check.alsoXDisplay.isEmpty())
            return bothUnreachable(check);
        return (check.displayBy == NamedBy::Variable
                    ? tr("The Wayland display '%1' that WAYLAND_DISPLAY names cannot be opened.")
                    : tr("The Wayland display '%1' cannot be opened (WAYLAND_DISPLAY is not set, so it "
                         "is the default one)."))
            .arg(check.display);
    case DisplayProblem::NoWaylandRuntimeDir:
        if (!check.alsoXDisplay.isEmpty())
            return bothUnreachable(check);
        return tr("The Wayland display '%1' cannot be opened: XDG_RUNTIME_DIR, the folder of its "
                  "socket, is not set.")
            .arg(check.display);
    case DisplayProblem::VulkanOnly:
        return tr("Qt's window system '%1' shows Vulkan windows only, and Quorvane's is none; choose another "
                  "with -platform.")
            .arg(check.platform);
    case DisplayProblem::VncPortTaken:
        return tr("Qt's window system 'vnc' cannot serve on port %1: another program listens there.")
            .arg(check.port);
    }
    // Reached only by a value that matches no case; the empty text then reads the same as None.
    return {};
}


QString DisplayWords::notInstalledNote(const platform::DisplayCheck& check)
{
    if (check.problem != DisplayProblem::None || check.startsAt == 0 || check.package.isEmpty())
        return {};
    return tr("Qt's window system '%1' is not installed (the package %2 brings it); it starts on '%3'.")
        .arg(check.platform, check.package, check.startsOn);
}

QString DisplayWords::startFailed(const QString& platform, const QString& reason)
{
    return tr("Qt's window system '%1' cannot start here; Qt says: %2").arg(platform, reason);
}

void steerPlatform(const platform::DisplayCheck& check, int argc, char* argv[], QByteArray& storage)
{
    if (check.problem != DisplayProblem::None || check.startsAt == 0)
        return;
    // The option branch below leaves a pointer to these bytes in argv, so the caller must keep
    // storage alive and unmodified for as long as argv is read.
    storage = check.startsOn.toLocal8Bit();
    if (check.platformBy != NamedBy::Option) {
        // Covers a name from the variable and the default alike; a list already in the variable is
        // replaced by the single platform.
        qputenv("QT_QPA_PLATFORM", storage);
        return;
    }
    // As qtOptionValue reads it, and Qt: the value after the last -platform.
    int value = 0;
    // A flag in last place has no value and is passed over. The inner ++i steps over the value, so
    // it is not itself taken for a flag: with "app -platform wayland -platform xcb", value becomes
    // 2, then 4.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            value = ++i;
    // Index 0 is the program's name, so 0 can stand for no option found.
    if (value > 0)
        argv[value] = storage.data();
}
