// The window's ticks follow a steady clock the test moves by hand, while the
// window system's timer fires as it will: a fire takes every tick due since
// the last, at most ten, each reseeding from the clock as of when it fell
// due; pausing and a relayout count afresh.
#include "support/test_form.h"
#include "support/widget_test.h"

#include <QtTest>

namespace {

using testing_support::TestForm;

constexpr std::int64_t kMs = 1'000'000;

// The steady clock of Timer1, and how often the timer has read it: once a
// fire.
struct HandClock {
    std::int64_t now = 0;
    long reads = 0;
};

class Ticks {
public:
    explicit Ticks(TestForm& form) : m_form(form)
    {
        form.Timer1.setSteadyClock([this] {
            ++m_clock.reads;
            return m_clock.now;
        });
    }
    ~Ticks() { m_form.Timer1.setSteadyClock({}); }

    // Moves the clock on by ms and lets the timer fire at least twice (a
    // disabled one for a while); returns the ticks run meanwhile.
    int advance(double ms)
    {
        const std::size_t before = m_form.random().seeds.size();
        m_clock.now += std::int64_t(ms * kMs);
        const long reads = m_clock.reads;
        // Generous: the fires come every 10 ms of real time.
        for (int i = 0; i < 500 && (m_clock.reads < reads + 2 || !m_form.Timer1.isEnabled()); ++i) {
            QTest::qWait(10);
            if (!m_form.Timer1.isEnabled() && i >= 5)
                break;
        }
        return int(m_form.random().seeds.size() - before);
    }
    const std::vector<double>& seeds() const { return m_form.random().seeds; }

private:
    TestForm& m_form;
    HandClock m_clock;
};

} // namespace

class TestTicks : public QObject {
    Q_OBJECT
private slots:
    void lateFiresCatchUpWithTheClock();
    void atMostTenAtOnce();
    void pauseAndRelayoutCountAfresh();
};

void TestTicks::lateFiresCatchUpWithTheClock()
{
    TestForm form;
    QVERIFY(form.showActive());
    form.clock().seconds = 1000;
    Ticks ticks(form);

    QCOMPARE(ticks.advance(9), 0);
    QCOMPARE(ticks.advance(1), 1);
    // 35 ms at once: the ticks due at 20, 30 and 40, in order, each reading
    // the clock as of its time.
    form.random().seeds.clear();
    QCOMPARE(ticks.advance(35), 3);
    QCOMPARE(ticks.seeds(), (std::vector<double>{-double(999.975f), -double(999.985f), -double(999.995f)}));
    // The 5 ms left over count towards the next.
    QCOMPARE(ticks.advance(5), 1);
    QCOMPARE(ticks.advance(9), 0);
}

void TestTicks::atMostTenAtOnce()
{
    TestForm form;
    QVERIFY(form.showActive());
    form.clock().seconds = 1000;
    Ticks ticks(form);

    // A second without a fire (a machine back from sleep): the ten latest
    // ticks run, the last of them due right now; the rest are given up.
    QCOMPARE(ticks.advance(1000), 10);
    QCOMPARE(ticks.seeds().front(), -double(999.91f));
    QCOMPARE(ticks.seeds().back(), -1000.0);
    QCOMPARE(ticks.advance(10), 1);
}

void TestTicks::pauseAndRelayoutCountAfresh()
{
    TestForm form;
    QVERIFY(form.showActive());
    Ticks ticks(form);

    QCOMPARE(ticks.advance(15), 1);
    // Paused, no tick falls due, however long.
    form.setPaused(true);
    QCOMPARE(ticks.advance(500), 0);
    // Resumed, the count starts from now.
    form.setPaused(false);
    QCOMPARE(ticks.advance(9), 0);
    QCOMPARE(ticks.advance(1), 1);

    // A relayout stops and starts Timer1: a tick almost due is not owed.
    QCOMPARE(ticks.advance(8), 0);
    form.Form_Resize();
    QCOMPARE(ticks.advance(8), 0);
    QCOMPARE(ticks.advance(2), 1);
}

QUORVANE_WIDGET_TEST_MAIN(TestTicks)
#include "test_ticks.moc"
