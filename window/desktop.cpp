/*
 * Builds the desktop parts around one shared form.
 */
#include "desktop.h"

// The form must outlive dropAndPaste's use of it, which keeps a reference.
Desktop::Desktop(Form1& form)
    : fullScreen(form), still(form), recording(form), dropAndPaste(form),
      keys(form, fullScreen, still, recording, dropAndPaste)
{
}
