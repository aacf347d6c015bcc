// The display's back-ends in one table, and the one function that chooses
// among them. A back-end is a unit of its own and a row here; the automatic
// choice is the first row, in the table's order, that fits what the window
// system offers; QUORVANE_DISPLAY=NAME picks a row by name (for the tests, or
// to work around a driver), where it fits.
#pragma once

#include "platform/display/backend.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

enum class WindowSystem { X11, Wayland, Other };

// What the window system offers the display, as the chooser reads it.
struct DisplaySituation {
    WindowSystem system = WindowSystem::Other;
    // Device pixels a logical pixel of the display's window.
    double scale = 1;
    // Wayland: wl_subcompositor and wl_shm, on which a subsurface of its
    // own with buffers of its own can be made.
    bool waylandSubsurfaces = false;
    // X11: the Present extension on Qt's connection.
    bool x11Present = false;
    // Widgets of the program's own lie over the display (the box of -fps),
    // which a surface of its own above the window would hide.
    bool widgetsOver = false;
    // The row asked for by name (QUORVANE_DISPLAY); empty: the automatic one.
    std::string_view requested;
};

// How a row's frames reach the screen.
enum class Shown { QtPaint, OwnSurface };

struct BackendRow {
    std::string_view name;
    DisplayWay way;
    Shown shown;
    // Whether it can show the display in a situation.
    bool (*fits)(const DisplaySituation& situation);
    // Makes a surface of its own, or null where it cannot be made after all
    // (the row is then left out). Null for the rows shown through Qt's
    // paint, whose two units the display switches between itself
    // (chooseWay); a row of its own surface with none is not built yet and
    // never chosen.
    std::unique_ptr<DisplayBackend> (*make)(const BackendStart& start);
    // What it does, in a few words (for the benchmark's lines and the logs).
    std::string_view does;
};

// The rows, in the order of the automatic choice; the last fits everywhere.
std::span<const BackendRow> backendRows();
// The row of that name; null where there is none.
const BackendRow* backendNamed(std::string_view name);

// The row the display uses in situation: the one requested where it fits,
// else the first that fits. Rows whose bit is set in leftOut (bit i for row
// i, those that failed here) are passed over, except the last.
const BackendRow& chooseBackend(const DisplaySituation& situation, std::uint32_t leftOut = 0);

// What Qt's window system offers window, whose display's widget is display,
// and the name requested (QUORVANE_DISPLAY, which must outlive the answer).
DisplaySituation askSituation(const QWindow& window, const QWidget& display, std::string_view requested);

} // namespace platform
