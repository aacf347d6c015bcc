// Answers a modal window (a file dialog, a message box) from inside the nested
// event loop that the code under test runs while it is up, and fails a test
// in which one comes up that nothing waits for.
//
// An answer belongs to the test row that asks for it: endPendingAnswers(),
// called from the test's cleanup(), deletes every answer still waiting and
// fails the row that left one behind. What an answer does is given by value:
// it sees the window and whatever it captured as copies, and hands back what
// it read by returning it, so that nothing of a row's stack is touched once
// the row has moved on.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

namespace testing_support {

// The answers waiting for their window, in the order they were asked for.
struct PendingAnswer {
    QPointer<QTimer> poll;
    std::function<bool(QWidget*)> matches;
    const char* kind;
};

inline std::map<int, PendingAnswer>& pendingAnswers()
{
    static std::map<int, PendingAnswer> pending;
    return pending;
}

// The windows an answer is acting on right now: its act may run an event
// loop of its own, in which no other answer may take the same window.
inline QList<QPointer<QWidget>>& windowsInHand()
{
    static QList<QPointer<QWidget>> inHand;
    return inHand;
}

inline int nextAnswerId()
{
    static int next = 0;
    return ++next;
}

// Whether the answer `id` is the one to take `w`: the oldest waiting answer
// of a kind that fits it, and no other answer acting on it already.
inline bool takes(int id, QWidget* w)
{
    if (windowsInHand().contains(w))
        return false;
    for (const auto& [other, answer] : pendingAnswers()) {
        if (answer.matches(w))
            return other == id;
    }
    return false;
}

// What an answer read off its window, once it has acted on it.
template <typename Result>
class Answer {
public:
    Answer() : m_result(std::make_shared<std::optional<Result>>()) {}

    bool answered() const { return m_result->has_value(); }
    // What the act returned; a Result of its own default until then.
    Result value() const { return m_result->value_or(Result()); }

    std::shared_ptr<std::optional<Result>> m_result;
};

template <>
class Answer<void> {
public:
    Answer() : m_result(std::make_shared<bool>(false)) {}

    bool answered() const { return *m_result; }

    std::shared_ptr<bool> m_result;
};

// Waits for a visible modal window of type T and calls act(window) on it
// once. act is given by value; what it returns is the Answer's value().
template <typename T, typename Act>
auto answerModal(Act act)
{
    using Result = std::invoke_result_t<Act&, T*>;
    Answer<Result> answer;
    const int id = nextAnswerId();
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    pendingAnswers()[id] = {poll, [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                            T::staticMetaObject.className()};
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, id, result = answer.m_result]() mutable {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible() || !takes(id, w))
            return;
        poll->stop();
        poll->deleteLater();
        pendingAnswers().erase(id);
        const QPointer<QWidget> held(w);
        windowsInHand().append(held);
        if constexpr (std::is_void_v<Result>) {
            act(w);
            *result = true;
        } else {
            *result = act(w);
        }
        windowsInHand().removeAll(held);
    });
    poll->start();
    return answer;
}

// Deletes the answers still waiting. Called from each widget test's
// cleanup(): an answer left waiting at the end of its row fails that row
// (unless it has failed already, which is what left it), and never acts on a
// window of a later row.
inline void endPendingAnswers()
{
    QStringList left;
    for (auto& [id, answer] : pendingAnswers()) {
        left << QString::fromLatin1(answer.kind);
        delete answer.poll.data();
    }
    pendingAnswers().clear();
    windowsInHand().clear();
    if (!left.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("the test waited for a window that never came up: ") +
                                left.join(QLatin1String(", "))),
                     __FILE__, __LINE__);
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

    // Waited for, or being answered right now.
    static bool awaited(QWidget* w)
    {
        if (windowsInHand().contains(w))
            return true;
        for (const auto& [id, answer] : pendingAnswers()) {
            if (answer.matches(w))
                return true;
        }
        return false;
    }

    QTimer m_poll;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
};

// Chooses the file at `path` in the dialog and accepts it, as a click on
// Open or Save would. selectFile() leaves the name field as it is while that
// field has the keyboard, which it has once the dialog has become the active
// window: how soon that is depends on the load, and accept() with the field
// empty does nothing. So the focus is taken off the field first.
inline void chooseIn(QFileDialog* d, const QString& path)
{
    if (QWidget* focused = d->focusWidget())
        focused->clearFocus();
    d->selectFile(path);
    if (d->selectedFiles().isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("the file dialog did not take %1").arg(path)), __FILE__, __LINE__);
    QMetaObject::invokeMethod(d, "accept");
}

inline Answer<void> chooseFile(const QString& path)
{
    return answerModal<QFileDialog>([path](QFileDialog* d) { chooseIn(d, path); });
}

inline Answer<void> cancelDialog()
{
    return answerModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
}

} // namespace testing_support
