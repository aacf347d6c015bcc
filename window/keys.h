// The window's keys. The table of what each key does is plain data, read
// without a window: the key list of F1 is made from it, and so can a help
// text or a manual page be. Keys binds its rows to the window: each one an
// action of Form1, so that it works wherever the focus is in the window.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class Form1;
class FullScreen;
class Recording;
class Still;
class DropAndPaste;

// What a row of keys does.
enum class KeyAction {
    ChooseMotif,     // the keys 1, 2, ... click the built-in motifs' buttons
    Import,          // and I clicks "i" (motifs::kMotifs holds the keys)
    FullScreen,      // into full screen and out of it
    LeaveFullScreen,
    SaveStill,
    Record,          // starts and stops a recording of the display
    Paste,
    Pause,           // and go on
    Step,            // one tick while paused
    Quit,
    KeyList,         // this list, in a message box
};

enum class KeyRepeat { Once, Repeats };

struct KeyRow {
    KeyAction action;
    QList<QKeySequence> keys;                  // the keys the list names, in its order, and binds
    QList<QKeySequence::StandardKey> standard; // the platform's keys for the same, bound as well
    KeyRepeat repeat;
    // How the list writes the keys (untranslated; %1 the first, %2 the last),
    // or null for the keys themselves.
    const char* shown;
    const char* what;  // what they do (untranslated)
};

// The rows, in the order the list shows them.
std::vector<KeyRow> keyTable();

struct KeyListEntry {
    QString keys; // as the user reads them: "F11", "Ctrl+S", "1 to 5"
    QString what;
};

// The table as a person reads it, translated: F1's list and --help's. It
// names the table's keys only, those found on every keyboard; the
// platform's own for the same actions (F18 for paste, say) are bound as well
// but not listed.
std::vector<KeyListEntry> keyList();

// The keys bound on the window, as in the table.
class Keys : public QObject {
    Q_OBJECT
public:
    Keys(Form1& form, FullScreen& fullScreen, Still& still, Recording& recording, DropAndPaste& dropAndPaste);

    // ".": one tick while paused; nothing while the picture runs.
    void stepOnce();
    // F1: the keys and what they do, in a message box.
    void showKeyList();

private:
    void bind(const KeyRow& row, const QList<QKeySequence>& keys, std::function<void()> act);

    Form1& m_form;
};
