// --record: the clip rendered without a window and written, with a progress
// bar on a terminal and one line at the end.
#pragma once

#include "record_options.h"

// Renders and writes the clip; returns the program's exit status: 0, 2 for
// a clip that cannot be written (a picture refused, a folder that cannot be
// written, a full disk), 128 + the signal for one stopped by Ctrl+C.
// Needs an application object of Qt Gui's (the pictures).
int runRecording(const RecordOptions& record);
