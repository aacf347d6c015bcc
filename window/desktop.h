// The ordinary window on a desktop: Form1 with all the desktop adds to it.
// Each part acts on the form it is given and goes with it.
#pragma once

#include "drop_paste.h"
#include "full_screen.h"
#include "keys.h"
#include "recording.h"
#include "still.h"

class Form1;

struct Desktop {
    explicit Desktop(Form1& form);

    FullScreen fullScreen;
    Still still;
    Recording recording;
    DropAndPaste dropAndPaste;
    Keys keys; // last: it binds the others' actions
};
