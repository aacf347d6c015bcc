// Whether other windows wholly cover a window of ours, as the X server tells
// it (VisibilityNotify), heard on Qt's own xcb connection. Elsewhere (Wayland,
// offscreen) a window is never taken as covered: those window systems pace
// or hold back a hidden window's frames themselves.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWindow>

#include <functional>

namespace platform {

class X11Visibility final : public QAbstractNativeEventFilter {
public:
    // changed is called when the window becomes wholly covered or stops
    // being so.
    explicit X11Visibility(std::function<void()> changed);
    ~X11Visibility() override;
    X11Visibility(const X11Visibility&) = delete;
    X11Visibility& operator=(const X11Visibility&) = delete;

    // Watches window from now on (null: none), which is taken as not
    // covered until the server says otherwise.
    void watch(QWindow* window);
    bool covered() const { return m_covered; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> m_changed;
    QPointer<QWindow> m_window;
    unsigned m_id = 0; // the X window watched
    bool m_covered = false;
    bool m_installed = false;
};

} // namespace platform
