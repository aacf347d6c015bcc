// The choice of the display's back-end, as a table: the window system, its
// scale, what it offers, and the name asked for in QUORVANE_DISPLAY.
#include "platform/display/backends.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

using platform::BackendRow;
using platform::DisplaySituation;
using platform::WindowSystem;

namespace {

// One row of the table: a situation, the name asked for, and the name of the back-end that must
// come out.
struct Case {
    // Names the test as well, so it has to stay distinct once its punctuation is replaced.
    const char* what;
    WindowSystem system;
    double scale;
    bool subsurfaces;
    bool present;
    bool widgetsOver;
    // Empty leaves the choice automatic.
    const char* requested;
    const char* chosen;
};

// The rows by name pin down two rules: a name whose back-end fits wins over the automatic choice,
// as "window" does on X11 with Present, and one that doesn't fit or isn't known gives what the
// automatic choice would, not a failure.
constexpr Case kCases[] = {
    // The automatic choice.
    {"X11 at 1, without Present", WindowSystem::X11, 1, false, false, false, "", "window"},
    {"X11 at 1, with Present", WindowSystem::X11, 1, false, true, false, "", "x11-present"},
    {"X11 with Present and widgets over the display, windows of their own over its",
     WindowSystem::X11, 1, false, true, true, "", "x11-present"},
    {"X11 at 2", WindowSystem::X11, 2, false, false, false, "", "window"},
    {"X11 at 2, with Present: pixel-doubled by Qt's paint", WindowSystem::X11, 2, false, true, false, "", "window"},
    {"X11 at 1.25, with Present", WindowSystem::X11, 1.25, false, true, false, "", "window"},
    {"Wayland at 1 with subsurfaces", WindowSystem::Wayland, 1, true, false, false, "", "wayland-shm"},
    {"Wayland at 2 with subsurfaces", WindowSystem::Wayland, 2, true, false, false, "", "wayland-shm"},
    {"Wayland at 3 with subsurfaces", WindowSystem::Wayland, 3, true, false, false, "", "wayland-shm"},
    {"Wayland with widgets over the display", WindowSystem::Wayland, 1, true, false, true, "", "window"},
    {"Wayland at 1.5: a fractional scale keeps Qt's paint", WindowSystem::Wayland, 1.5, true, false, false, "", "window"},
    {"Wayland without subsurfaces", WindowSystem::Wayland, 1, false, false, false, "", "window"},
    {"offscreen", WindowSystem::Other, 1, false, false, false, "", "window"},
    // By name.
    {"picture asked for on X11", WindowSystem::X11, 1, false, true, false, "picture", "picture"},
    {"picture asked for on Wayland", WindowSystem::Wayland, 1, true, false, false, "picture", "picture"},
    {"window asked for on Wayland", WindowSystem::Wayland, 1, true, false, false, "window", "window"},
    {"wayland-shm asked for at 1.5: the automatic one", WindowSystem::Wayland, 1.5, true, false, false, "wayland-shm",
     "window"},
    {"wayland-shm asked for on X11: the automatic one", WindowSystem::X11, 1, false, false, false, "wayland-shm", "window"},
    {"x11-present asked for without Present", WindowSystem::X11, 1, false, false, false, "x11-present", "window"},
    {"x11-present asked for with Present", WindowSystem::X11, 1, false, true, false, "x11-present", "x11-present"},
    {"window asked for on X11 with Present", WindowSystem::X11, 1, false, true, false, "window", "window"},
    {"x11-present asked for on Wayland", WindowSystem::Wayland, 1, false, true, false, "x11-present", "window"},
    {"an unknown name: the automatic one", WindowSystem::X11, 1, false, false, false, "vulkan", "window"},
    {"a name in other case is another name", WindowSystem::Other, 1, false, false, false, "PICTURE", "window"},
};

class ChooseBackend : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(ChooseBackend, TakesTheRowTheTableSays)
{
    const Case& c = GetParam();
    // Each field is set from the row, so no default of DisplaySituation has a say in these cases.
    DisplaySituation s;
    s.system = c.system;
    s.scale = c.scale;
    s.waylandSubsurfaces = c.subsurfaces;
    s.x11Present = c.present;
    s.widgetsOver = c.widgetsOver;
    s.requested = c.requested;
    EXPECT_EQ(platform::chooseBackend(s).name, c.chosen) << c.what;
}

// GoogleTest takes only letters, digits and underscores in these names, so every other character
// becomes an underscore: "X11 at 1.25, with Present" turns into "X11_at_1_25__with_Present". Two
// rows that differ in punctuation alone would clash.
INSTANTIATE_TEST_SUITE_P(Table, ChooseBackend, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// A row that failed here is passed over; the last one never is.
TEST(ChooseBackend, PassesOverRowsLeftOut)
{
    DisplaySituation s;
    s.system = WindowSystem::X11;
    const auto rows = platform::backendRows();
    // A row's place in the table is its pointer less the first row's, which needs backendNamed to
    // point into that same table. It must be asked for names that exist, as an unknown one gives
    // null.
    const auto indexOf = [&](std::string_view name) { return platform::backendNamed(name) - rows.data(); };
    // Bit i of the mask leaves out row i. Without Present, "window" would be chosen, so with its
    // bit set the choice moves on to "picture".
    EXPECT_EQ(platform::chooseBackend(s, 1u << indexOf("window")).name, "picture");
    // All bits are set, the last row's too, and that row is still given, so a caller always has a
    // back-end.
    EXPECT_EQ(platform::chooseBackend(s, ~0u).name, "picture");
    s.x11Present = true;
    EXPECT_EQ(platform::chooseBackend(s).name, "x11-present");
    // Leaving out the best fit gives the next one that fits, not straight away the last.
    EXPECT_EQ(platform::chooseBackend(s, 1u << indexOf("x11-present")).name, "window");
    s.x11Present = false;
    s.requested = "window";
    // Being asked for by name doesn't bring back a row that was left out.
    EXPECT_EQ(platform::chooseBackend(s, 1u << indexOf("window")).name, "picture");
}

// Every row has a name of its own, which picks it; the last fits anywhere.
TEST(BackendRows, NamesAreUniqueAndFindTheirRow)
{
    std::set<std::string_view> names;
    for (const BackendRow& row : platform::backendRows()) {
        // The insert reports false for a name already in the set, so a duplicate fails here under
        // its own name.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        // Compares addresses, not contents: the lookup must give the table's own row and not a
        // copy, which the index arithmetic in the test above rests on.
        EXPECT_EQ(platform::backendNamed(row.name), &row);
        EXPECT_FALSE(row.does.empty()) << row.name;
    }
    EXPECT_EQ(platform::backendNamed("none"), nullptr);
    // The last row is the one left when all others are passed over, so it must fit even a
    // situation in which nothing has been filled in.
    EXPECT_TRUE(platform::backendRows().back().fits(DisplaySituation{}));
}
