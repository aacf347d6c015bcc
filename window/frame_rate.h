// The frame rate as screensaver hacks show it with -fps: in the bottom left
// corner of the display, white on a black box, the presents a second and the
// ticks a second, counted anew each second.
//
// The box sits in the corner, flush with both edges: the zoom carries every
// pixel away from the centre, so what the box covers only ever streams off
// the display and never into the picture beside it. It is opaque and of a
// fixed size, so writing new figures repaints the box alone, never the
// display under it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>

class Form1;
class QLabel;

class FrameRate final : public QObject {
    Q_OBJECT
public:
    explicit FrameRate(Form1& form);

    // The figures shown now; 0 until the first second is counted.
    double presentsPerSecond() const { return m_presentsPerSecond; }
    double ticksPerSecond() const { return m_ticksPerSecond; }
    QLabel* box() const { return m_box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void count();
    void place();

    Form1& m_form;
    QLabel* m_box; // a child of the display, which owns it
    QTimer m_second;
    QElapsedTimer m_counting;
    // The display's and the timer's counts at the last count.
    std::uint64_t m_presents = 0;
    std::uint64_t m_ticks = 0;
    double m_presentsPerSecond = 0;
    double m_ticksPerSecond = 0;
};
