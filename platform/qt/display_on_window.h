// The display drawing on the window's own pixels (DisplayWay::OnWindow).
#pragma once

#include "platform/qt/display_way.h"

namespace platform {

// It keeps no picture: the frames waiting are carried out in place on the
// window's pixels inside the paint that shows them. Its pixels exist only
// inside a paint, so hdc() is empty, and a snapshot is a paint that reads
// them back.
class WindowDrawing final : public DisplayDrawing {
public:
    DisplayWay way() const override { return DisplayWay::OnWindow; }
    PixelView hdc(FrameQueue& waiting) override;
    bool carryOut(FrameQueue& waiting) override;
    bool paintsBeforeLeaving() const override { return false; }
    const QImage& picture() const override { return m_none; }
    void resize(QSize size, std::uint32_t back) override;
    void clear(std::uint32_t back) override;
    void clearFirst() override { m_clearFirst = true; }
    bool paint(QPainter& painter, const QRect& area, const WindowPixels& pixels, FrameQueue& waiting,
               std::uint32_t back) override;
    QImage snapshot(QWidget& widget, FrameQueue& waiting) override;

private:
    bool m_clearFirst = false;
    // Where a snapshot's paint puts what it read; null outside one.
    QImage* m_readBack = nullptr;
    QImage m_none;
};

} // namespace platform
