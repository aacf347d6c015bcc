// The main() of a widget test: QTEST_MAIN's, run in a scratch home. HOME and
// the XDG folders point into a folder made for the run and removed after it,
// so that what Qt keeps for the user (the file dialog's history, the folders
// it opens in) never reaches the home of whoever runs the tests. The file
// dialogs are Qt's own, whatever the desktop offers, so that the tests can
// drive them. A modal window that no test waits for fails the test it comes
// up in within seconds, and an answer to one that never came up fails its
// row (support/modal.h).
#pragma once

#include "support/modal.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace testing_support {

class ScratchHome {
public:
    ScratchHome()
    {
        if (!m_dir.isValid())
            qFatal("cannot make a scratch home: %s", qPrintable(m_dir.errorString()));
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            qputenv(name, QFile::encodeName(m_dir.filePath(QString::fromLatin1(name).toLower())));
        // No user-dirs.dirs in the scratch config: the pictures folder is
        // HOME/Pictures.
        QDir(m_dir.path()).mkpath(QStringLiteral("Pictures"));
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// After the last test: an answer still waiting means a test that asks for
// answers has no cleanup() that ends them.
inline bool noAnswerLeft()
{
    if (pendingAnswers().empty())
        return true;
    qWarning("%d answers to modal windows were still waiting at the end: the test asking for them needs a "
             "cleanup() that calls testing_support::endPendingAnswers()",
             int(pendingAnswers().size()));
    return false;
}

} // namespace testing_support

#define QUORVANE_WIDGET_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        testing_support::ScratchHome home;                                                                             \
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);                                                   \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        testing_support::UnexpectedModals unexpectedModals;                                                            \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        const int failed = QTest::qExec(&tc, argc, argv);                                                              \
        return testing_support::noAnswerLeft() ? failed : 1;                                                           \
    }
