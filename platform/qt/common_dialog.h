// The open-file and save-file dialogs.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

namespace platform {

// The open-file and save-file dialogs: the desktop's own where the platform
// provides one (a portal under a sandbox), else Qt's. The filter is
// "description|patterns|..." with patterns separated by ';'. Patterns match
// whatever the case of the name, and "*.*" matches every file, dotted or not.
// After ShowOpen or ShowSave, FileName holds the chosen path, or is empty when
// the dialog was cancelled.
class CommonDialog {
public:
    explicit CommonDialog(QWidget* parent) : m_parent(parent) {}

    QString DialogTitle;
    QString Filter;
    QString FileName;
    // The folder the dialog opens in. Empty: the folder of the last file
    // chosen in this run, else the user's pictures folder, else home.
    QString InitDir;

    void ShowOpen();
    // Suggests FileName as it stands, a name in the start folder; a chosen
    // name without a suffix gets the first pattern's. An existing file is
    // taken only once the user says to replace it (the question names it as
    // plain text); else the dialog comes back for another.
    void ShowSave();

    // How a pattern's letters are handed to the dialog: as written, or each
    // as the set of its two cases ("*.[jJ][pP][gG]"), which matches in either
    // case also where the desktop's own dialog matches case by case. A save
    // dialog keeps them as written: Qt's takes the suffix it adds from them.
    enum class PatternCase { AsWritten, EitherCase };

    // The filter in Qt's form, one "description (patterns)" entry a choice.
    static QStringList nameFilters(const QString& filter, PatternCase patternCase);

private:
    QString startFolder() const;
    // Shows the dialog, set up as the properties say, and takes its answer
    // where mayTake (if given) agrees; until then the dialog comes back.
    void run(QFileDialog& dialog, PatternCase patternCase,
             const std::function<bool(const QString&)>& mayTake = {});

    QWidget* m_parent;
    QString m_lastFolder;
};

} // namespace platform
