#include "common_dialog.h"

#include "platform/qt/plain_message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace platform {

namespace {

// Each letter as the set of its two cases, "*.jpg" as "*.[jJ][pP][gG]".
QString eitherCase(const QString& pattern)
{
    QString result;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper)
            result += c;
        else
            result += QLatin1Char('[') + lower + upper + QLatin1Char(']');
    }
    return result;
}

// The dialogs' own words.
struct DialogText {
    Q_DECLARE_TR_FUNCTIONS(CommonDialog)
};

// Whether the file chosen at path may be replaced: yes where there is none,
// else as the user answers, No being the default.
bool mayReplace(QWidget* dialog, const QString& path)
{
    const QFileInfo chosen(path);
    if (!chosen.exists() && !chosen.isSymLink())
        return true;
    QMessageBox box(QMessageBox::Warning, dialog->windowTitle(), QString(), QMessageBox::Yes | QMessageBox::No,
                    dialog);
    setPlainTexts(box,
                  DialogText::tr("%1 already exists.\nDo you want to replace it?").arg(isolated(chosen.fileName())));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

QStringList CommonDialog::nameFilters(const QString& filter, PatternCase patternCase)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // "*.*" means every file, with a dot in its name or not.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            if (patternCase == PatternCase::EitherCase)
                p = eitherCase(p);
        }
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

QString CommonDialog::startFolder() const
{
    if (!InitDir.isEmpty())
        return InitDir;
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void CommonDialog::ShowOpen()
{
    QFileDialog dialog(m_parent, DialogTitle, startFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FileName.clear();
    run(dialog, PatternCase::EitherCase);
}

void CommonDialog::ShowSave()
{
    QFileDialog dialog(m_parent, DialogTitle, startFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList patterns = Filter.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'));
    if (patterns.constFirst().startsWith(QLatin1String("*.")) && patterns.constFirst() != QLatin1String("*.*"))
        dialog.setDefaultSuffix(patterns.constFirst().mid(2));
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    FileName.clear();
    // The question before a file is replaced is ours: Qt's own dialog puts
    // the file's name into a message box that reads it as markup.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    run(dialog, PatternCase::AsWritten, [&dialog](const QString& path) { return mayReplace(&dialog, path); });
}

void CommonDialog::run(QFileDialog& dialog, PatternCase patternCase, const std::function<bool(const QString&)>& mayTake)
{
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    // The desktop's own dialog where its platform theme has one: a confined
    // program sees the user's files only through the portal's. The patterns'
    // own text is already in the descriptions.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters(Filter, patternCase));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().constFirst();
        // Not that one: the dialog again, as it was, for another.
        if (mayTake && !mayTake(chosen))
            continue;
        FileName = chosen;
        m_lastFolder = QFileInfo(FileName).absolutePath();
        break;
    }
}

} // namespace platform
