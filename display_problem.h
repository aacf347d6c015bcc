// What the program says of the window system Qt is to start on: why it
// cannot be opened, in one sentence that names what to change (Qt's own
// answer would be abort()), and how Qt is steered to the platform the check
// found can start.
#pragma once

#include "platform/qt/display_check.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class DisplayWords {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // Why the display cannot be opened; empty when it can.
    static QString problem(const platform::DisplayCheck& check);
    // Where it starts, but not on the first platform of the list, which is
    // not installed: which package brings that one. Empty otherwise.
    static QString notInstalledNote(const platform::DisplayCheck& check);
    // A platform plugin that failed as it started, with Qt's reason.
    static QString startFailed(const QString& platform, const QString& reason);

private:
    static QString noSuchPlatform(const platform::DisplayCheck& check);
    static QString bothUnreachable(const platform::DisplayCheck& check);
};

// Where the check found that a later platform of the list can start (X11
// after a Wayland that cannot be reached), Qt is given that one alone, so
// that it does not try the others and warn of them: QT_QPA_PLATFORM, or the
// last -platform's value in argv, which then points into `storage`.
void steerPlatform(const platform::DisplayCheck& check, int argc, char* argv[], QByteArray& storage);
