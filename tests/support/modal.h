// Answers a modal window (a file dialog, a message box) from inside the nested
// event loop that the code under test runs while it is up.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <functional>

namespace testing_support {

// Waits for a visible modal window of type T and acts on it once.
template <typename T>
void answerModal(std::function<void(T*)> act)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(w);
        }
    });
    poll->start();
}

inline void chooseFile(const QString& path)
{
    answerModal<QFileDialog>([path](QFileDialog* d) {
        d->selectFile(path);
        QMetaObject::invokeMethod(d, "accept");
    });
}

inline void cancelDialog()
{
    answerModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
}

} // namespace testing_support
