#include "platform/qt/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

#include <wayland-client.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The platform Debian's Qt 6 starts on when neither -platform nor
// QT_QPA_PLATFORM names one; with WAYLAND_DISPLAY set, or in a session
// that says it is Wayland's (XDG_SESSION_TYPE), it tries wayland first and
// falls back to it.
constexpr char kQtDefaultPlatform[] = "xcb";
// The socket libwayland connects to when WAYLAND_DISPLAY is not set.
constexpr char kWaylandDefaultDisplay[] = "wayland-0";

// The names the platform plugins Qt can load go by (their metadata's keys):
// those in the platform plugin folder (-platformpluginpath, else
// QT_QPA_PLATFORM_PLUGIN_PATH) and in "platforms" under each of Qt's library
// folders, as Qt looks for them. The metadata is read without loading the
// plugin.
QStringList installedPlatforms(const QString& pluginPath)
{
    QStringList folders;
    const QString platformFolder =
        pluginPath.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH") : pluginPath;
    if (!platformFolder.isEmpty())
        folders << platformFolder;
    for (const QString& library : QCoreApplication::libraryPaths())
        folders << library + QStringLiteral("/platforms");

    QStringList keys;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue key : metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
                keys << key.toString();
        }
    }
    keys.removeDuplicates();
    keys.sort(Qt::CaseInsensitive);
    return keys;
}

// xcb: the display -display names, else DISPLAY's, opened as Qt's plugin
// opens it.
DisplayCheck checkX(const DisplayRequest& request)
{
    DisplayCheck check;
    check.display = request.display;
    check.displayBy = NamedBy::Option;
    if (check.display.isEmpty()) {
        check.display = qEnvironmentVariable("DISPLAY");
        check.displayBy = NamedBy::Variable;
    }
    if (check.display.isEmpty()) {
        check.problem = DisplayProblem::NoXDisplayNamed;
        return check;
    }
    xcb_connection_t* connection = xcb_connect(check.display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection))
        check.problem = DisplayProblem::XDisplayUnreachable;
    xcb_disconnect(connection);
    return check;
}

// wayland: the compositor WAYLAND_DISPLAY names, else libwayland's default,
// connected to as Qt's plugin connects. A socket handed over in
// WAYLAND_SOCKET can be used only once, so it is left to Qt.
DisplayCheck checkWayland()
{
    DisplayCheck check;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return check;
    check.display = qEnvironmentVariable("WAYLAND_DISPLAY");
    check.displayBy = NamedBy::Variable;
    if (check.display.isEmpty()) {
        check.display = QLatin1String(kWaylandDefaultDisplay);
        check.displayBy = NamedBy::Default;
    }
    // libwayland looks for a name that is no path in XDG_RUNTIME_DIR.
    if (!check.display.startsWith(QLatin1Char('/')) && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        check.problem = DisplayProblem::NoWaylandRuntimeDir;
        return check;
    }
    if (wl_display* display = wl_display_connect(nullptr))
        wl_display_disconnect(display);
    else
        check.problem = DisplayProblem::WaylandUnreachable;
    return check;
}

// One platform of the list, as "name" or "name:arguments".
DisplayCheck checkPlatform(const QString& platform, const QStringList& installed, const DisplayRequest& request)
{
    const QString name = platform.section(QLatin1Char(':'), 0, 0);
    if (!installed.contains(name, Qt::CaseInsensitive)) {
        DisplayCheck check;
        check.problem = DisplayProblem::NoSuchPlatform;
        check.platform = platform;
        check.installed = installed;
        return check;
    }
    if (name.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0)
        return checkX(request);
    if (name.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive))
        return checkWayland();
    // offscreen and minimal need no display; of the others (eglfs, linuxfb,
    // vnc, ...) only the plugin itself can tell.
    return {};
}

} // namespace

DisplayCheck checkDisplay(const DisplayRequest& request)
{
    QString platforms = request.platform;
    NamedBy platformBy = NamedBy::Option;
    if (platforms.isEmpty()) {
        platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
        platformBy = NamedBy::Variable;
    }
    if (platforms.isEmpty()) {
        platforms = QLatin1String(kQtDefaultPlatform);
        platformBy = NamedBy::Default;
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
            platforms.prepend(QLatin1String("wayland;"));
    }

    const QStringList installed = installedPlatforms(request.pluginPath);
    DisplayCheck first;
    const QStringList list = platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < list.size(); ++i) {
        DisplayCheck check = checkPlatform(list[i], installed, request);
        if (check.problem == DisplayProblem::None)
            return check;
        if (i == 0)
            first = check;
    }
    first.platformBy = platformBy;
    if (first.platform.isEmpty())
        first.platform = list.value(0);
    // Qt's own choice of X11 with nothing to open: no display of either kind.
    if (first.problem == DisplayProblem::NoXDisplayNamed && platformBy == NamedBy::Default)
        first.problem = DisplayProblem::NoDisplayVariables;
    return first;
}

} // namespace platform
