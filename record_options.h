// --record FILE and its options: the clip to render without a window, as
// the command line asks for it.
#pragma once

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <variant>

class QCommandLineParser;

struct RecordOptions {
    QString file;
    int frames = 600;   // the clip's length, in frames
    int width = 1920;
    int height = 1080;
    int rate = 60;      // frames a second
    int seed = 0;       // the second after midnight the clock starts at
    int motif = 1;      // the built-in motif, when picture is empty
    QString picture;    // a picture file to stamp instead
};

class RecordOptionReader {
    Q_DECLARE_TR_FUNCTIONS(RecordOptionReader)

public:
    QList<QCommandLineOption> options() const;
    // Whether the command line asks for a recording at all.
    bool asked(const QCommandLineParser& parser) const;
    // The recording asked for, with the motif or picture the rest of the
    // command line chose, or the sentence that says what is wrong.
    std::variant<RecordOptions, QString> read(const QCommandLineParser& parser, int motif,
                                              const QString& picture) const;

    // The help's paragraph on recording.
    static QString helpText();

private:
    std::variant<RecordOptions, QString> readNumbers(const QCommandLineParser& parser, RecordOptions record) const;
    QString fitSize(const RecordOptions& record) const;

    QCommandLineOption m_record{QStringLiteral("record"),
                                tr("Render a clip into FILE, without a window, as fast as it goes; "
                                   "its extension chooses the format."),
                                QStringLiteral("FILE")};
    QCommandLineOption m_seconds{QStringLiteral("seconds"),
                                 tr("With --record: the clip's length in seconds (the default is 10)."),
                                 QStringLiteral("N")};
    QCommandLineOption m_size{QStringLiteral("size"),
                              tr("With --record: the clip's size in pixels (the default is 1920x1080)."),
                              QStringLiteral("WxH")};
    QCommandLineOption m_rate{QStringLiteral("rate"),
                              tr("With --record: frames a second, 1 to 100 (the default is 60); at 100 "
                                 "every tick is a frame."),
                              QStringLiteral("R")};
    QCommandLineOption m_seed{QStringLiteral("seed"),
                              tr("With --record: the second after midnight the clip's clock starts at, "
                                 "0 to 86399; the same seed gives the same clip (the default is now)."),
                              QStringLiteral("S")};
};
