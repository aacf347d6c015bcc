// Form1 with an outer size the test chooses and numbers it controls: the
// scripted generator gives no nudge unless told, so the motif stays centred.
// What the desktop adds comes with it, as the program builds it.
#pragma once

#include "support/scripted_numbers.h"
#include "window/desktop.h"
#include "window/form1.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace testing_support {

class TestForm final : public Form1 {
public:
    TestForm() : TestForm(new ScriptedRandom) {}

    // The outer size the relayout sees; an invalid size: the window's own.
    QSize outer{454, 352};
    QSize outerSize() const override { return outer.isValid() ? outer : Form1::outerSize(); }

    ScriptedRandom& random() { return *m_random; }
    FixedClock& clock() { return *m_clock; }

    Desktop desktop{*this};

    // Shown at the start size, laid out, and holding the keyboard, which the
    // window's keys need; false when the window never became active.
    bool showActive()
    {
        resize(454, 352);
        show();
        // Qt 6.5 deprecates it for activateWindow(), which asks the window
        // system; this one makes the window active at once, on every
        // platform the tests use.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(this);
        QT_WARNING_POP
        if (!QTest::qWaitForWindowActive(this))
            return false;
        Form_Resize();
        return true;
    }

    // The display's pixel at (x, y) as 0xRRGGBB: from its picture, or from
    // what the window shows once the display draws on the window.
    QRgb shown(int x, int y)
    {
        const platform::PixelView view = Picture2.hdc();
        return (view.bits ? view.row(y)[x] : Picture2.snapshot().pixel(x, y)) & 0xFFFFFF;
    }

private:
    TestForm(ScriptedRandom* random, FixedClock* clock = new FixedClock)
        : Form1(services(random, clock)), m_random(random), m_clock(clock)
    {
    }

    static FormServices services(ScriptedRandom* random, FixedClock* clock)
    {
        FormServices s;
        s.random.reset(random);
        s.clock.reset(clock);
        return s;
    }

    ScriptedRandom* m_random;
    FixedClock* m_clock;
};

// Runs the form's timer from inside a modal window's event loop until it has
// ticked a few times, and stops it again: how many ticks came while the
// window was up (none when none came within 10 s, or the form has gone).
inline int ticksUnderAModal(const QPointer<TestForm>& f)
{
    if (!f)
        return 0;
    const int drawn = f->random().drawn;
    f->Timer1.setEnabled(true);
    const bool ticked = QTest::qWaitFor([&] { return !f || f->random().drawn > drawn + 4; }, 10000);
    if (!f)
        return 0;
    f->Timer1.setEnabled(false);
    return ticked ? (f->random().drawn - drawn) / 2 : 0;
}

} // namespace testing_support
