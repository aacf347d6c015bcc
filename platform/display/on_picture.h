// The display drawing on a picture of its own (DisplayWay::OwnPicture).
#pragma once

#include "platform/core/ahead_pass.h"
#include "platform/display/backend.h"

namespace platform {

// The frames waiting are carried out on the picture whenever its pixels are
// read (hdc, snapshot) or shown (paint). Each paint shows the whole
// picture: on the window's pixels, where the paint reaches them, by the
// stretch the frames are made with (on a scaled screen in blocks of device
// pixels, nearest neighbour, never blurred); else through Qt's painter,
// inside the frame. Where the window system paces the presents, runAhead
// hands the frames waiting to a worker (AheadPass), which carries them out
// while the window waits for its next present.
class PictureDrawing final : public DisplayBackend {
public:
    PictureDrawing(QSize size, std::uint32_t back, int border);
    ~PictureDrawing() override;

    DisplayWay way() const override { return DisplayWay::OwnPicture; }
    PixelView hdc(FrameQueue& waiting) override;
    bool carryOut(FrameQueue& waiting) override;
    bool paintsBeforeLeaving() const override { return true; }
    const QImage& picture() const override { return m_picture; }
    void resize(QSize size, std::uint32_t back) override;
    void clear(std::uint32_t back) override;
    void clearFirst() override { m_clearFirst = true; }
    bool paint(QPainter& painter, const QRect& area, const WindowPixels& pixels, FrameQueue& waiting,
               std::uint32_t back) override;
    QImage snapshot(QWidget& widget, FrameQueue& waiting) override;
    void settle() override;
    void runAhead(FrameQueue& waiting) override;

    // Puts a picture in, as it is (in the surface format).
    void setPicture(QImage picture);

private:
    // Copies the picture onto the window's pixels, one to one.
    void copyPicture(const PixelView& view);

    QImage m_picture;
    int m_border;
    bool m_clearFirst = false;
    // Declared last, so that it is gone before the picture it draws on.
    std::unique_ptr<AheadPass> m_ahead;
};

} // namespace platform
