// Answers a modal window (a file dialog, a message box) from inside the nested
// event loop that the code under test runs while it is up, and fails a test
// in which one comes up that nothing waits for.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>

namespace testing_support {

// The kinds of modal window that answerModal() waits for, each while it
// waits, by a number of its own.
inline std::map<int, std::function<bool(QWidget*)>>& awaitedModals()
{
    static std::map<int, std::function<bool(QWidget*)>> awaited;
    return awaited;
}

// Waits for a visible modal window of type T and acts on it once.
template <typename T>
void answerModal(std::function<void(T*)> act)
{
    static int next = 0;
    const int id = ++next;
    awaitedModals()[id] = [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; };
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, id] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            poll->stop();
            poll->deleteLater();
            awaitedModals().erase(id);
            act(w);
        }
    });
    poll->start();
}

// A modal window that nothing waits for would hold the test in its event
// loop until the test's time runs out. After kUnexpectedModalMs up, the
// running test fails, naming the window and what it says, and the window is
// closed, so that the test goes on to its end.
constexpr int kUnexpectedModalMs = 3000;

class UnexpectedModals : public QObject {
public:
    UnexpectedModals()
    {
        m_poll.setInterval(100);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
        m_poll.start();
    }

private:
    void look()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || awaited(w)) {
            m_seen = nullptr;
            return;
        }
        if (w != m_seen) {
            m_seen = w;
            m_since.start();
            return;
        }
        if (m_since.elapsed() < kUnexpectedModalMs)
            return;
        QString what = QString::fromLatin1(w->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(w))
            what += QStringLiteral(" saying \"%1\" \"%2\"").arg(box->text(), box->informativeText());
        m_seen = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
        QTest::qFail(qPrintable(QStringLiteral("a modal window came up that the test does not wait for: ") + what),
                     __FILE__, __LINE__);
    }

    static bool awaited(QWidget* w)
    {
        for (const auto& [id, matches] : awaitedModals()) {
            if (matches(w))
                return true;
        }
        return false;
    }

    QTimer m_poll;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
};

// Puts path into the dialog's file name, as typing it would. Qt's own dialog
// leaves its name field as it is while that field has the focus, which it
// takes once the dialog is active, sooner or later: so the focus goes first.
inline void selectFile(QFileDialog* d, const QString& path)
{
    if (QWidget* focused = d->focusWidget())
        focused->clearFocus();
    d->selectFile(path);
}

inline void chooseFile(const QString& path)
{
    answerModal<QFileDialog>([path](QFileDialog* d) {
        selectFile(d, path);
        QMetaObject::invokeMethod(d, "accept");
    });
}

inline void cancelDialog()
{
    answerModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
}

} // namespace testing_support
