/*
 * Wires the desktop parts to one form.
 */
#include "desktop.h"

// Declaration order, not this list, makes keys receive constructed parts.
Desktop::Desktop(Form1& form)
    : fullScreen(form), still(form), dropAndPaste(form), keys(form, fullScreen, still, dropAndPaste)
{
}
