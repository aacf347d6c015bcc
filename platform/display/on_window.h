// The display drawing on the window's own pixels (DisplayWay::OnWindow).
#pragma once

#include "platform/display/backend.h"

namespace platform {

// It keeps no picture: the frames waiting are carried out in place on the
// window's pixels inside the paint that shows them. Its pixels exist only
// inside a paint, so hdc() is empty, and a snapshot is a paint that reads
// them back.
class WindowDrawing final : public DisplayBackend {
public:
    DisplayWay way() const override { return DisplayWay::OnWindow; }
    bool paintsBeforeLeaving() const override { return false; }
    // A new size, or a Cls, clears the window's pixels at the next paint.
    void resize(QSize, std::uint32_t) override { clearFirst(); }
    void clear(std::uint32_t) override { clearFirst(); }
    void clearFirst() override { m_clearFirst = true; }
    bool paint(QPainter& painter, const QRect& area, const WindowPixels& pixels, FrameQueue& waiting,
               std::uint32_t back) override;
    QImage snapshot(QWidget& widget, FrameQueue& waiting) override;

private:
    bool m_clearFirst = false;
    // Where a snapshot's paint puts what it read; null outside one.
    QImage* m_readBack = nullptr;
};

} // namespace platform
