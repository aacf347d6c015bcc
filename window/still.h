// The still: Ctrl+S saves the display's picture of the moment as a PNG file
// at its size in pixels, where the save dialog says; the animation goes on
// under the dialog. A failure shows its reason, and a file that was there
// stays as it was.
#pragma once

#include "platform/qt/controls.h"

#include <QCoreApplication>

class Form1;

class Still {
    Q_DECLARE_TR_FUNCTIONS(Still)

public:
    explicit Still(Form1& form);

    void save();

    platform::CommonDialog CommonDialog2; // the save-file dialog

private:
    Form1& m_form;
};
