// The window system's controls, on Qt Widgets: picture surfaces and the
// display (picture_box.h), text labels (label.h), the timer (timer.h) and the
// file dialogs (common_dialog.h), and what they share.
#pragma once

#include "platform/qt/accessible.h"
#include "platform/qt/common_dialog.h"
#include "platform/qt/label.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/timer.h"

#include <QFont>
#include <QString>

class QWidget;

namespace platform {

// The label font: the named family where it is installed, else the system's
// sans-serif face, at the given point size, drawn without antialiasing.
QFont controlFont(const QString& family, double pointSize, bool bold);

} // namespace platform
