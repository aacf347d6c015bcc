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

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {

// The platform Debian's Qt 6 starts on when neither -platform nor
// QT_QPA_PLATFORM names one; with WAYLAND_DISPLAY set, or in a session
// that says it is Wayland's (XDG_SESSION_TYPE), it tries wayland first and
// falls back to it.
constexpr char kQtDefaultPlatform[] = "xcb";
// The socket libwayland connects to when WAYLAND_DISPLAY is not set.
constexpr char kWaylandDefaultDisplay[] = "wayland-0";
// The port Qt's vnc platform listens on unless its argument port=N says.
constexpr int kVncDefaultPort = 5900;

// Debian's packages of the platform plugins that Qt's own libraries do not
// bring, by the start of the names the plugins go by.
struct PlatformPackage {
    const char* name;
    const char* package;
};
constexpr PlatformPackage kPlatformPackages[] = {
    {"wayland", "qt6-wayland"},
    {"eglfs", "libqt6opengl6"},
    {"minimalegl", "libqt6opengl6"},
    {"vnc", "qt6-qpa-plugins"},
};

QString platformPackage(const QString& name)
{
    for (const PlatformPackage& row : kPlatformPackages)
        if (name.startsWith(QLatin1String(row.name), Qt::CaseInsensitive))
            return QLatin1String(row.package);
    return {};
}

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
    if (xcb_connection_has_error(connection)) {
        check.problem = DisplayProblem::XDisplayUnreachable;
        xcb_disconnect(connection);
    } else {
        check.held = HeldDisplay(connection, nullptr);
    }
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
        check.held = HeldDisplay(nullptr, display);
    else
        check.problem = DisplayProblem::WaylandUnreachable;
    return check;
}

// vnc: the port of "vnc:port=N" (else 5900), which Qt's VNC server listens
// on, on every address, and only warns and serves nothing when it cannot.
DisplayCheck checkVnc(const QString& platform)
{
    DisplayCheck check;
    check.port = kVncDefaultPort;
    for (const QString& argument : platform.section(QLatin1Char(':'), 1).split(QLatin1Char(':')))
        if (argument.startsWith(QLatin1String("port=")))
            check.port = argument.mid(5).toInt();
    const int listener = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return check;
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(quint16(check.port));
    address.sin6_addr = in6addr_any;
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        check.problem = DisplayProblem::VncPortTaken;
    ::close(listener);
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
        check.package = platformPackage(name);
        return check;
    }
    if (name.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0)
        return checkX(request);
    if (name.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive))
        return checkWayland();
    if (name.compare(QLatin1String("vnc"), Qt::CaseInsensitive) == 0)
        return checkVnc(platform);
    if (name.compare(QLatin1String("vkkhrdisplay"), Qt::CaseInsensitive) == 0) {
        DisplayCheck check;
        check.problem = DisplayProblem::VulkanOnly;
        check.platform = platform;
        return check;
    }
    // offscreen and minimal need no display; of the others (eglfs, linuxfb,
    // minimalegl, ...) only the plugin itself can tell, as it starts.
    return {};
}

bool isWaylandProblem(DisplayProblem problem)
{
    return problem == DisplayProblem::WaylandUnreachable || problem == DisplayProblem::NoWaylandRuntimeDir;
}

} // namespace

HeldDisplay::HeldDisplay(HeldDisplay&& other) noexcept
    : m_x(std::exchange(other.m_x, nullptr)), m_wayland(std::exchange(other.m_wayland, nullptr))
{
}

HeldDisplay& HeldDisplay::operator=(HeldDisplay&& other) noexcept
{
    if (this != &other) {
        release();
        m_x = std::exchange(other.m_x, nullptr);
        m_wayland = std::exchange(other.m_wayland, nullptr);
    }
    return *this;
}

void HeldDisplay::release()
{
    if (m_x)
        xcb_disconnect(std::exchange(m_x, nullptr));
    if (m_wayland)
        wl_display_disconnect(std::exchange(m_wayland, nullptr));
}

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
        if (check.problem == DisplayProblem::None) {
            check.startsOn = list[i];
            check.startsAt = i;
            check.platformBy = platformBy;
            if (first.problem == DisplayProblem::NoSuchPlatform) {
                check.platform = first.platform;
                check.package = first.package;
            }
            return check;
        }
        if (i == 0)
            first = std::move(check);
        else if (isWaylandProblem(first.problem) && check.problem == DisplayProblem::XDisplayUnreachable
                 && first.alsoXDisplay.isEmpty()) {
            first.alsoXDisplay = check.display;
            first.alsoXDisplayBy = check.displayBy;
        }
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
