#include "keys.h"

#include "drop_paste.h"
#include "form1.h"
#include "full_screen.h"
#include "recording.h"
#include "still.h"

#include "motifs/motifs.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

// The context the table's words are translated in.
constexpr const char* kContext = "Keys";

// A letter key of the table (I, Ctrl+S) with Shift as well: the list names
// the letter, and a letter is the same key in either case. Qt tells the
// key's letter as such and Shift beside it, which a shortcut without Shift
// does not match.
QList<QKeySequence> withShiftedLetters(const QList<QKeySequence>& keys)
{
    QList<QKeySequence> both = keys;
    for (const QKeySequence& key : keys) {
        const QKeyCombination combination = key[0];
        const bool letter = combination.key() >= Qt::Key_A && combination.key() <= Qt::Key_Z;
        if (key.count() == 1 && letter && !(combination.keyboardModifiers() & Qt::ShiftModifier))
            both.append(QKeySequence(QKeyCombination(combination.keyboardModifiers() | Qt::ShiftModifier,
                                                     combination.key())));
    }
    return both;
}

// The keys a row binds: the table's, with Shift where they are letters, and
// after them the platform's own for the same action.
QList<QKeySequence> boundKeys(const KeyRow& row)
{
    QList<QKeySequence> keys = withShiftedLetters(row.keys);
    if (qGuiApp) {
        for (QKeySequence::StandardKey standard : row.standard)
            for (const QKeySequence& key : QKeySequence::keyBindings(standard))
                if (!keys.contains(key))
                    keys.append(key);
    }
    return keys;
}

// The keys of the buttons of the slots [first, end), in their order.
QList<QKeySequence> motifKeys(int first, int end)
{
    QList<QKeySequence> keys;
    for (int slot = first; slot < end; ++slot)
        keys.append(QKeySequence(motifs::kMotifs[slot].key));
    return keys;
}

} // namespace

std::vector<KeyRow> keyTable()
{
    using K = QKeySequence;
    return {
        {KeyAction::ChooseMotif, motifKeys(0, motifs::kBuiltInCount), {}, KeyRepeat::Once,
         QT_TRANSLATE_NOOP("Keys", "%1 to %2"), QT_TRANSLATE_NOOP("Keys", "Choose a motif; it starts again from the centre")},
        {KeyAction::Import, motifKeys(motifs::kImportSlot, motifs::kSlotCount), {}, KeyRepeat::Once, nullptr,
         QT_TRANSLATE_NOOP("Keys", "Import a picture")},
        {KeyAction::FullScreen, {K(Qt::Key_F11)}, {K::FullScreen}, KeyRepeat::Once, nullptr,
         QT_TRANSLATE_NOOP("Keys", "Full screen, and back; so does a double click")},
        {KeyAction::LeaveFullScreen, {K(Qt::Key_Escape)}, {}, KeyRepeat::Once, nullptr,
         QT_TRANSLATE_NOOP("Keys", "Leave full screen")},
        {KeyAction::SaveStill, {K(Qt::CTRL | Qt::Key_S)}, {K::Save}, KeyRepeat::Once, nullptr,
         QT_TRANSLATE_NOOP("Keys", "Save a still of the picture")},
        {KeyAction::Record, {K(Qt::CTRL | Qt::Key_R)}, {}, KeyRepeat::Once, nullptr,
         QT_TRANSLATE_NOOP("Keys", "Record the picture into the videos folder, and stop")},
        {KeyAction::Paste, {K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)}, {K::Paste}, KeyRepeat::Once, nullptr,
         QT_TRANSLATE_NOOP("Keys", "Paste a picture")},
        {KeyAction::Pause, {K(Qt::Key_Space)}, {}, KeyRepeat::Once, nullptr, QT_TRANSLATE_NOOP("Keys", "Pause, and go on")},
        {KeyAction::Step, {K(Qt::Key_Period)}, {}, KeyRepeat::Repeats, nullptr,
         QT_TRANSLATE_NOOP("Keys", "One step while paused")},
        {KeyAction::Quit, {K(Qt::CTRL | Qt::Key_Q), K(Qt::CTRL | Qt::Key_W)}, {K::Quit, K::Close}, KeyRepeat::Once,
         nullptr, QT_TRANSLATE_NOOP("Keys", "Quit")},
        {KeyAction::KeyList, {K(Qt::Key_F1)}, {K::HelpContents}, KeyRepeat::Once, nullptr,
         QT_TRANSLATE_NOOP("Keys", "The list of the keys")},
    };
}

std::vector<KeyListEntry> keyList()
{
    std::vector<KeyListEntry> list;
    for (const KeyRow& row : keyTable()) {
        QString keys;
        if (row.shown) {
            keys = QCoreApplication::translate(kContext, row.shown)
                       .arg(row.keys.first().toString(QKeySequence::NativeText),
                            row.keys.last().toString(QKeySequence::NativeText));
        } else {
            QStringList shown;
            for (const QKeySequence& key : row.keys)
                shown << key.toString(QKeySequence::NativeText);
            keys = shown.join(QStringLiteral(", "));
        }
        list.push_back({keys, QCoreApplication::translate(kContext, row.what)});
    }
    return list;
}

Keys::Keys(Form1& form, FullScreen& fullScreen, Still& still, Recording& recording, DropAndPaste& dropAndPaste)
    : m_form(form)
{
    for (const KeyRow& row : keyTable()) {
        const QList<QKeySequence> keys = boundKeys(row);
        switch (row.action) {
        case KeyAction::ChooseMotif:
            // A key of a button is a click on it: the same handler, so the
            // same effects in the same order.
            for (int i = 0; i < int(keys.size()); ++i)
                bind(row, {keys[i]}, [this, i] { m_form.Option1_Click(i); });
            break;
        case KeyAction::Import:
            bind(row, keys, [this] { m_form.Option1_Click(motifs::kImportSlot); });
            break;
        case KeyAction::FullScreen:
            bind(row, keys, [&fullScreen] { fullScreen.toggle(); });
            break;
        case KeyAction::LeaveFullScreen:
            bind(row, keys, [&fullScreen] { fullScreen.set(false); });
            break;
        case KeyAction::SaveStill:
            bind(row, keys, [&still] { still.save(); });
            break;
        case KeyAction::Record:
            bind(row, keys, [&recording] { recording.toggle(); });
            break;
        case KeyAction::Paste:
            bind(row, keys, [&dropAndPaste] { dropAndPaste.paste(); });
            break;
        case KeyAction::Pause:
            bind(row, keys, [this] { m_form.setPaused(!m_form.isPaused()); });
            break;
        case KeyAction::Step:
            bind(row, keys, [this] { stepOnce(); });
            break;
        case KeyAction::Quit:
            bind(row, keys, [this] { m_form.close(); });
            break;
        case KeyAction::KeyList:
            bind(row, keys, [this] { showKeyList(); });
            break;
        }
    }

    // The window itself holds the focus until Tab gives it to a button, and
    // takes it back at a click on the picture: Space then pauses, as the
    // list says, and the first Tab reaches the first button.
    form.setFocusPolicy(Qt::ClickFocus);
    form.setFocus(Qt::OtherFocusReason);

    // Each button tells its key.
    for (int i = 0; i < int(form.Option1.size()); ++i) {
        const platform::Label& button = *form.Option1[i];
        const QKeySequence key(motifs::kMotifs[i].key);
        form.Option1[i]->setToolTipText(
            tr("%1 (key %2)").arg(button.widget()->accessibleName(), key.toString(QKeySequence::NativeText)));
    }
}

void Keys::bind(const KeyRow& row, const QList<QKeySequence>& keys, std::function<void()> act)
{
    // The form owns the action, but the connection below ends with this object, so no key calls
    // into a Keys that is gone.
    auto* action = new QAction(&m_form);
    action->setShortcuts(keys);
    // Whichever control of the window has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    // Actions repeat by default: a held Space would flip the pause over and over.
    action->setAutoRepeat(row.repeat == KeyRepeat::Repeats);
    connect(action, &QAction::triggered, this, std::move(act));
    m_form.addAction(action);
}

void Keys::stepOnce()
{
    // The key stays bound while the picture runs, where an extra tick would come between those of
    // the timer.
    if (m_form.isPaused())
        m_form.Timer1_Timer();
}

void Keys::showKeyList()
{
    QString rows;
    for (const auto& [keys, what] : keyList())
        rows += QStringLiteral("<tr><td><b>%1</b>&nbsp;&nbsp;</td><td>%2</td></tr>").arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
    QMessageBox box(QMessageBox::Information, m_form.windowTitle(), QStringLiteral("<table>%1</table>").arg(rows),
                    QMessageBox::Ok, &m_form);
    box.setTextFormat(Qt::RichText);
    box.setObjectName(QStringLiteral("Keys"));
    box.exec();
}
