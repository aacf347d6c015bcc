/*
 * Turns the parsed command line into the settings of a clip, or into a message that says what is
 * wrong with it. read() settles the file and its format first, readNumbers() then takes rate,
 * length, seed and size, and fitSize() holds the size against the format. The first wrong value
 * ends the reading. The order matters: the frame count needs the rate, and fitSize() needs a name
 * that has a format.
 */
#include "record_options.h"

#include "effect/clip_run.h"
#include "platform/video/video_format.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

constexpr double kLongestSeconds = 3600;
constexpr int kSecondsADay = 86400;

} // namespace

QString RecordOptionReader::helpText()
{
    return tr("Recording:\n"
              "With --record FILE the picture is rendered into a clip, with no\n"
              "window, tick for tick as the window shows it, as fast as the machine\n"
              "allows. The name's extension chooses the format: %1.\n"
              ".mp4 is H.264, for any player and site; .webm is VP9; .webp an animated\n"
              "WebP; .gif has a palette made for the clip; .mkv is FFV1, lossless: exactly\n"
              "the frames. Ctrl+C stops it, and leaves no file. In the window, Ctrl+R\n"
              "records what the window shows into the videos folder.\n")
        .arg(QString::fromStdString(platform::videoExtensions()));
}

QList<QCommandLineOption> RecordOptionReader::options() const
{
    return {m_record, m_seconds, m_size, m_rate, m_seed};
}

bool RecordOptionReader::asked(const QCommandLineParser& parser) const
{
    return parser.isSet(m_record);
}

std::variant<RecordOptions, QString> RecordOptionReader::read(const QCommandLineParser& parser, int motif,
                                                              const QString& picture) const
{
    // The other options mean nothing without --record, so one given alone is refused by name
    // instead of being ignored; with none given the answer is a default RecordOptions, not an
    // error.
    if (!parser.isSet(m_record)) {
        for (const QCommandLineOption& option : {m_seconds, m_size, m_rate, m_seed})
            if (parser.isSet(option))
                return tr("--%1 is an option of --record.").arg(option.names().constFirst());
        return RecordOptions{};
    }
    RecordOptions record;
    record.file = parser.value(m_record);
    record.motif = motif;
    record.picture = picture;
    // The second of the day, 0 to 86399, unless --seed replaces it: 01:00:00.500 is 3600500 ms and
    // gives 3600.
    record.seed = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    if (!platform::videoFormatFor(record.file.toStdString()))
        return tr("%1 is not a name of a format it records: the name ends in one of %2.")
            .arg(record.file, QString::fromStdString(platform::videoExtensions()));
    return readNumbers(parser, record);
}

std::variant<RecordOptions, QString> RecordOptionReader::readNumbers(const QCommandLineParser& parser,
                                                                     RecordOptions record) const
{
    bool ok = true;
    if (parser.isSet(m_rate)) {
        record.rate = parser.value(m_rate).toInt(&ok);
        if (!ok || record.rate < 1 || record.rate > effect::ClipRun::kTicksPerSecond)
            return tr("--rate takes frames a second from 1 to %1, not '%2'.")
                .arg(effect::ClipRun::kTicksPerSecond)
                .arg(parser.value(m_rate));
    }
    double seconds = 10;
    if (parser.isSet(m_seconds)) {
        seconds = parser.value(m_seconds).toDouble(&ok);
        if (!ok || !(seconds > 0) || seconds > kLongestSeconds)
            return tr("--seconds takes a length of more than 0 and at most %1 seconds, not '%2'.")
                .arg(kLongestSeconds)
                .arg(parser.value(m_seconds));
    }
    // 2.5 seconds at 30 frames a second are 75 frames. 0.001 seconds at 60 round to 0, which the
    // max raises to 1, so a clip has at least one frame.
    record.frames = std::max(1, int(std::lround(seconds * record.rate)));
    if (parser.isSet(m_seed)) {
        record.seed = parser.value(m_seed).toInt(&ok);
        if (!ok || record.seed < 0 || record.seed >= kSecondsADay)
            return tr("--seed takes a second after midnight, 0 to %1, not '%2'.")
                .arg(kSecondsADay - 1)
                .arg(parser.value(m_seed));
    }
    if (parser.isSet(m_size)) {
        // Six digits at most keep each side within an int, so toInt needs no check of its own.
        static const QRegularExpression size(QStringLiteral("^([0-9]{1,6})x([0-9]{1,6})$"));
        const QRegularExpressionMatch match = size.match(parser.value(m_size));
        if (!match.hasMatch())
            return tr("--size takes a width and a height in pixels, as 1920x1080, not '%1'.").arg(parser.value(m_size));
        record.width = match.captured(1).toInt();
        record.height = match.captured(2).toInt();
    }
    // Tested without --size as well, since the width and height a RecordOptions starts with must
    // suit the chosen format too.
    if (const QString wrong = fitSize(record); !wrong.isEmpty())
        return wrong;
    return record;
}

QString RecordOptionReader::fitSize(const RecordOptions& record) const
{
    // Dereferenced without a test: read() has already turned away a name that has no format.
    const platform::VideoFormat& format = *platform::videoFormatFor(record.file.toStdString());
    const QString size = QStringLiteral("%1x%2").arg(record.width).arg(record.height);
    const QString codec = QString::fromLatin1(format.codec);
    // The same size can pass for one format and not for another: 1921x1080 is Odd for .mp4 but
    // fits .mkv, whose row allows odd sides.
    switch (platform::fitSize(format, record.width, record.height)) {
    case platform::SizeFit::Fits:
        return {};
    case platform::SizeFit::TooSmall:
        return tr("A clip is at least %1 pixels a side; %2 is too small.").arg(platform::kSmallestClipSide).arg(size);
    case platform::SizeFit::TooLarge:
        return tr("%1 takes at most %2 pixels a side; %3 is too large.").arg(codec).arg(format.largestSide).arg(size);
    case platform::SizeFit::Odd:
        return tr("%1 takes an even width and height; %2 is not.").arg(codec, size);
    }
    return {};
}
