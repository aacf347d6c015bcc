// The motif table, the built-in motif pictures and the window icon: the
// rows as the window shows them and the screensaver's settings offer them,
// the pictures' file format, that each shows what it should, and that they
// are what their generator writes.
#include "motifs/motifs.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// An unreadable file and an empty one both come back as an empty array, so a caller that needs the
// contents has to assert that the result is not empty before comparing or parsing it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// ---------------------------------------------------------------------------
// The JPEG headers, read from the bytes as embedded.

struct JpegHeader {
    // Each field starts at -1, which neither a byte nor be16 can yield. A file without a JFIF
    // segment therefore still parses, but fails the version and density checks instead of matching
    // by chance.
    int jfifMajor = -1, jfifMinor = -1;
    int densityUnit = -1, xDensity = -1, yDensity = -1;
    int frameMarker = -1; // the first start-of-frame marker, 0xC0 for baseline
    int precision = -1, width = -1, height = -1, components = -1;
};

// Big-endian, as JPEG stores its numbers: the bytes 0x00 0x64 give 100. The casts keep a byte of
// 0x80 or more from being sign-extended where char is signed. The caller must make sure that i + 1
// lies inside the array.
int be16(const QByteArray& b, qsizetype i)
{
    return (std::uint8_t(b[i]) << 8) | std::uint8_t(b[i + 1]);
}

// Walks the marker segments from SOI up to the first frame header; nullopt if
// the bytes are not laid out as a JPEG file.
std::optional<JpegHeader> readJpegHeader(const QByteArray& b)
{
    // The size test comes first so that the two SOI bytes are indexed only when they exist.
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8)
        return std::nullopt;
    JpegHeader h;
    qsizetype i = 2;
    // Each turn needs four bytes at i: the 0xFF, the marker code and the two length bytes.
    while (i + 4 <= b.size()) {
        if (std::uint8_t(b[i]) != 0xFF)
            return std::nullopt;
        const int marker = std::uint8_t(b[i + 1]);
        const int length = be16(b, i + 2);
        // The length counts its own two bytes but not the marker's two, hence the "- 2" wherever
        // the end of a segment is worked out. A segment at 2 with length 16 has its body at 6 and
        // the next marker at 6 + 14 = 20.
        const qsizetype body = i + 4;
        if (body + length - 2 > b.size())
            return std::nullopt;
        // The explicit size of 5 takes in the zero byte that ends the JFIF identifier. A length of
        // 16 means 14 body bytes, which covers the last read here, the density at body + 10 and
        // 11.
        if (marker == 0xE0 && length >= 16 && b.mid(body, 5) == QByteArray("JFIF", 5)) {
            h.jfifMajor = std::uint8_t(b[body + 5]);
            h.jfifMinor = std::uint8_t(b[body + 6]);
            h.densityUnit = std::uint8_t(b[body + 7]);
            h.xDensity = be16(b, body + 8);
            h.yDensity = be16(b, body + 10);
        }
        // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            h.frameMarker = marker;
            // A frame header holds the precision first, then the height before the width, then the
            // number of components.
            h.precision = std::uint8_t(b[body]);
            h.height = be16(b, body + 1);
            h.width = be16(b, body + 3);
            h.components = std::uint8_t(b[body + 5]);
            // Stopping at the frame header keeps the walk out of the compressed scan data, which
            // is not laid out in segments. The JFIF fields are filled only if that segment came
            // earlier.
            return h;
        }
        i = body + length - 2;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The table: one row a button, in their order, the import last.

TEST(MotifTable, HoldsTheButtonsInTheirOrder)
{
    struct Expected {
        const char* caption;
        Qt::Key key;
        const char* name;
    };
    const Expected expected[] = {
        {"1", Qt::Key_1, "Motif 1"}, {"2", Qt::Key_2, "Motif 2"}, {"3", Qt::Key_3, "Motif 3"},
        {"4", Qt::Key_4, "Motif 4"}, {"5", Qt::Key_5, "Motif 5"}, {"i", Qt::Key_I, "Import a picture"},
    };
    // Fatal on a mismatch, because the loop below indexes expected with the table's own slot
    // numbers.
    ASSERT_EQ(motifs::kSlotCount, int(std::size(expected)));
    EXPECT_EQ(motifs::kImportSlot, motifs::kSlotCount - 1);
    for (int slot = 0; slot < motifs::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_STREQ(motifs::kMotifs[slot].caption, expected[slot].caption);
        EXPECT_EQ(motifs::kMotifs[slot].key, expected[slot].key);
        EXPECT_EQ(motifs::accessibleName(slot), QString::fromLatin1(expected[slot].name));
    }
    // The slots just outside both ends of the table must give an empty name.
    EXPECT_TRUE(motifs::accessibleName(-1).isEmpty());
    EXPECT_TRUE(motifs::accessibleName(motifs::kSlotCount).isEmpty());
}

// xscreensaver's settings dialog (data/screensaver/quorvane.xml) offers each
// built-in motif, in the table's order: motif 1 as the default, with no
// option, the others by --motif and their number.
TEST(MotifTable, IsWhatTheScreensaverSettingsOffer)
{
    QFile file(QStringLiteral(SCREENSAVER_SETTINGS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    struct Option {
        QString id, label, argSet;
    };
    std::vector<Option> options;
    // True only between the start and end tags of the select whose id is "motif", so options of
    // other selects are not collected.
    bool inMotifs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("select"))
            inMotifs = xml.attributes().value(QLatin1String("id")) == QLatin1String("motif");
        else if (xml.isEndElement() && xml.name() == QLatin1String("select"))
            inMotifs = false;
        else if (inMotifs && xml.isStartElement() && xml.name() == QLatin1String("option"))
            options.push_back({xml.attributes().value(QLatin1String("id")).toString(),
                               xml.attributes().value(QLatin1String("_label")).toString(),
                               xml.attributes().value(QLatin1String("arg-set")).toString()});
    }
    // atEnd() also turns true on a parse error, so without this check a malformed file would look
    // like a short list of options.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Must hold before the loop, which indexes options by slot.
    ASSERT_EQ(int(options.size()), motifs::kBuiltInCount);
    for (int slot = 0; slot < motifs::kBuiltInCount; ++slot) {
        SCOPED_TRACE(slot);
        const QString number = QString::fromLatin1(motifs::kMotifs[slot].caption);
        // The number comes from the button's caption, not the slot, so slot 1 expects the id
        // "motif2" and the argument "--motif 2".
        EXPECT_EQ(options[slot].id, QStringLiteral("motif") + number);
        // Only the start of the label is fixed, for example "Motif 1:"; the description after the
        // colon is free to change.
        EXPECT_TRUE(options[slot].label.startsWith(motifs::accessibleName(slot) + QLatin1Char(':')))
            << options[slot].label.toStdString();
        EXPECT_EQ(options[slot].argSet, slot == 0 ? QString() : QStringLiteral("--motif ") + number);
    }
}

// The parameter is a slot of the motif table; each TEST_P below runs once for each built-in slot.
class BuiltInFile : public testing::TestWithParam<int> {};

// Reads the header from the raw bytes, since a decoded QImage no longer tells baseline from
// progressive or which JFIF version was written. The two ASSERTs guard the parse and the
// dereferences of h.
TEST_P(BuiltInFile, IsABaselineJfif102At72DpiWithThreeEightBitComponents)
{
    const QByteArray bytes = readAll(motifs::builtInPicturePath(GetParam()));
    ASSERT_FALSE(bytes.isEmpty());
    const std::optional<JpegHeader> h = readJpegHeader(bytes);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->jfifMajor, 1);
    EXPECT_EQ(h->jfifMinor, 2);
    EXPECT_EQ(h->densityUnit, 1); // dots per inch
    EXPECT_EQ(h->xDensity, 72);
    EXPECT_EQ(h->yDensity, 72);
    EXPECT_EQ(h->frameMarker, 0xC0); // SOF0, baseline
    EXPECT_EQ(h->precision, 8);
    EXPECT_EQ(h->width, 100);
    EXPECT_EQ(h->height, 100);
    EXPECT_EQ(h->components, 3);
}

TEST_P(BuiltInFile, DecodesTo100By100InTheSurfaceFormat)
{
    const QImage picture = motifs::builtInPicture(GetParam());
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(100, 100));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
}

// Range leaves out its end value, so the last slot tested is kBuiltInCount - 1.
INSTANTIATE_TEST_SUITE_P(Slots, BuiltInFile, testing::Range(0, motifs::kBuiltInCount));

TEST(BuiltInPicture, OnlyTheBuiltInSlotsHavePictures)
{
    // One slot before the table, the import row, which is a valid slot but has no picture of its
    // own, and one slot past the end.
    for (int slot : {-1, motifs::kImportSlot, motifs::kSlotCount}) {
        EXPECT_TRUE(motifs::builtInPicture(slot).isNull()) << "slot " << slot;
        EXPECT_TRUE(motifs::builtInPicturePath(slot).isEmpty()) << "slot " << slot;
    }
}

// ---------------------------------------------------------------------------
// Each picture shows what it should. The checks are coarse on purpose: they
// catch a picture swapped or drawn wrong, not JPEG noise.

struct Rgb {
    // Plain ints, so that differences may go negative and a row's sums do not wrap at 255.
    int r, g, b;
    int max() const { return std::max({r, g, b}); }
    int min() const { return std::min({r, g, b}); }
    // Grey means that the three channels lie close together, whatever the brightness: black and
    // white pass too, so callers test brightness separately.
    bool isGrey(int tolerance = 24) const { return max() - min() <= tolerance; }
};

Rgb at(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

// The mean colour of one row.
Rgb rowMean(const QImage& image, int y)
{
    // Sums first and divides once at the end, so the rounding down costs less than one level in
    // each channel. The image must not be empty, or the division is by zero.
    Rgb sum{0, 0, 0};
    for (int x = 0; x < image.width(); ++x) {
        const Rgb p = at(image, x, y);
        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
    }
    return {sum.r / image.width(), sum.g / image.width(), sum.b / image.width()};
}

// The predicate gets each pixel as an Rgb. On a 100 by 100 picture the count out of 10000 reads
// directly as a share: 9500 is 95%.
template <typename Predicate>
int countPixels(const QImage& image, Predicate predicate)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += predicate(at(image, x, y)) ? 1 : 0;
    }
    return n;
}

// Assigns each pixel to the nearest of four hues and wants a fair share for each, then limits the
// step between horizontal neighbours to show that the blotches blend softly.
TEST(BuiltInPicture, OneIsSoftBlotchesOfGreenMagentaVioletAndOrange)
{
    const QImage picture = motifs::builtInPicture(0);
    ASSERT_FALSE(picture.isNull());
    const Rgb hues[] = {{40, 205, 70}, {235, 35, 185}, {125, 55, 225}, {255, 145, 20}};
    int nearest[4] = {};
    int steepest = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Rgb p = at(picture, x, y);
            // The starting distance lies above the largest possible one, 3 * 255 * 255 = 195075,
            // so the first hue always replaces it. On a tie the earlier hue stays.
            int best = 0, bestDistance = 1 << 30;
            for (int i = 0; i < 4; ++i) {
                const int d = (p.r - hues[i].r) * (p.r - hues[i].r) + (p.g - hues[i].g) * (p.g - hues[i].g) +
                              (p.b - hues[i].b) * (p.b - hues[i].b);
                if (d < bestDistance)
                    best = i, bestDistance = d;
            }
            ++nearest[best];
            if (x > 0) {
                const Rgb q = at(picture, x - 1, y);
                // Keeps the largest change seen in a single channel, so an edge in one colour is
                // not averaged away by the other two.
                steepest = std::max({steepest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(nearest[i], 800) << "hue " << i; // at least 8% of the picture each
    EXPECT_LE(steepest, 16) << "a hard edge between neighbouring pixels";
}

TEST(BuiltInPicture, TwoIsBlackWithScatteredGreyAndWhiteStars)
{
    const QImage picture = motifs::builtInPicture(1);
    ASSERT_FALSE(picture.isNull());
    // At least 95% of the pixels must be near black, which leaves at most 500 for the stars and
    // their blurred rims.
    EXPECT_GE(countPixels(picture, [](Rgb p) { return p.max() < 32; }), 9500);
    // Stars: bright, colourless, in every quarter of the sky.
    int quarters[4] = {};
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Rgb p = at(picture, x, y);
            // Testing the darkest channel picks pixels bright in all three; the grey test then
            // allows a wider spread than the default 24.
            if (p.min() >= 100) {
                EXPECT_TRUE(p.isGrey(40)) << "a coloured star at " << x << ", " << y;
                // Numbers the quarters left to right, then top to bottom: x = 70, y = 20 gives 0 *
                // 2 + 1 = 1, the upper right.
                ++quarters[(y / 50) * 2 + x / 50];
            }
        }
    }
    for (int q = 0; q < 4; ++q)
        EXPECT_GE(quarters[q], 4) << "quarter " << q;
}

TEST(BuiltInPicture, ThreeIsABevelledSquareInAGreenOutline)
{
    const QImage picture = motifs::builtInPicture(2);
    ASSERT_FALSE(picture.isNull());
    // One sample from the middle of each bevel face, 15 pixels in from the edge, clear of the
    // outline.
    const Rgb top = at(picture, 50, 15), right = at(picture, 85, 50);
    const Rgb bottom = at(picture, 50, 85), left = at(picture, 15, 50);
    for (Rgb face : {top, right, bottom, left})
        EXPECT_TRUE(face.isGrey());
    // Light top and right, black left, mid-grey bottom. The three brightness ranges do not
    // overlap, so a picture that is mirrored or turned fails.
    EXPECT_GE(top.min(), 140);
    EXPECT_GE(right.min(), 140);
    EXPECT_LE(left.max(), 24);
    EXPECT_GE(bottom.min(), 40);
    EXPECT_LE(bottom.max(), 110);
    for (QPoint edge : {QPoint(0, 50), QPoint(50, 0), QPoint(99, 50), QPoint(50, 99), QPoint(0, 0), QPoint(99, 99)}) {
        const Rgb p = at(picture, edge.x(), edge.y());
        EXPECT_TRUE(p.g >= 180 && p.r <= 80 && p.b <= 80) << "not green at " << edge.x() << ", " << edge.y();
    }
}

TEST(BuiltInPicture, FourIsAGradientFromDarkBlueThroughRedToYellow)
{
    const QImage picture = motifs::builtInPicture(3);
    ASSERT_FALSE(picture.isNull());
    // Averaging whole rows evens out JPEG noise, and it shows that the gradient runs from top to
    // bottom.
    const Rgb top = rowMean(picture, 0), middle = rowMean(picture, 50), bottom = rowMean(picture, 99);
    EXPECT_TRUE(top.b >= 80 && top.b <= 160 && top.r <= 60 && top.g <= 60) << "top row not dark blue";
    EXPECT_TRUE(middle.r >= 180 && middle.g <= 80 && middle.b <= 80) << "middle row not red";
    EXPECT_TRUE(bottom.r >= 200 && bottom.g >= 180 && bottom.b <= 80) << "bottom row not yellow";
}

TEST(BuiltInPicture, FiveIsRowsOfGreyAndGreenCharactersOnBlack)
{
    const QImage picture = motifs::builtInPicture(4);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(countPixels(picture, [](Rgb p) { return p.max() < 40; }), 7000);
    // A pixel counted here has green at least 30 above red and blue, beyond isGrey's tolerance of
    // 24, so the next line cannot count it again as grey.
    EXPECT_GE(countPixels(picture, [](Rgb p) { return p.g >= 150 && p.r <= 120 && p.b <= 120; }), 150);
    EXPECT_GE(countPixels(picture, [](Rgb p) { return p.min() >= 110 && p.isGrey(); }), 150);
    // Rows of text: ink in bands of scanlines with black gaps between them.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < 100; ++y) {
        bool ink = false;
        for (int x = 0; x < 100 && !ink; ++x)
            ink = at(picture, x, y).max() >= 100;
        // Counts a band only where ink follows a row without it: ink, ink, black, ink makes two
        // bands.
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    EXPECT_GE(bands, 10);
}

// ---------------------------------------------------------------------------
// The window icon.

TEST(WindowIcon, HasBothSizesWithTransparentCornersAndAtMost16Colours)
{
    const QIcon icon = motifs::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {32, 16}) {
        SCOPED_TRACE(side);
        // QIcon can scale a larger picture down to the size asked for, so pixmap() alone would not
        // show that the 16 px one is really there.
        ASSERT_TRUE(sizes.contains(QSize(side, side)));
        const QImage image = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(side, side));
        const int last = side - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        const QRgb centre = image.pixel(side / 2, side / 2);
        EXPECT_EQ(qAlpha(centre), 255);
        EXPECT_TRUE(qRed(centre) >= 200 && qGreen(centre) >= 200 && qBlue(centre) <= 60) << "centre not yellow";
        QSet<QRgb> colours;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Fully transparent pixels are left out, so the limit of 16 is for visible
                // colours. Alpha is part of the value, so the same colour at two opacities counts
                // twice.
                if (qAlpha(image.pixel(x, y)) != 0)
                    colours.insert(image.pixel(x, y));
            }
        }
        EXPECT_LE(colours.size(), 16);
    }
}

// The desktop icon of every theme size: its own size, clear corners, a yellow
// face, and partly covered pixels along its edges, so it was drawn at its size
// and not scaled up from a hard-edged smaller one. The 16 px one is the ICO's
// hand-drawn sun.
TEST(DesktopIcon, EveryThemeSizeIsTheSunDrawnAtThatSize)
{
    for (int side : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(side);
        const QImage image(QStringLiteral(MOTIF_IMAGES_DIR "/icon-%1.png").arg(side));
        // A missing or unreadable file gives a null image of size 0 by 0, so this also catches an
        // absent icon before any pixel is read.
        ASSERT_EQ(image.size(), QSize(side, side));
        // Has to be asked before the conversion, since an ARGB32 image always has an alpha
        // channel.
        ASSERT_TRUE(image.hasAlphaChannel());
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        const int last = side - 1;
        for (QPoint clear : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(qAlpha(argb.pixel(clear)), 0);
        const QRgb centre = argb.pixel(side / 2, side / 2);
        // An exact match is possible here because PNG is lossless; the JPEG checks above need
        // ranges.
        EXPECT_EQ(centre, qRgba(255, 255, 0, 255));
        int partial = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int alpha = qAlpha(argb.pixel(x, y));
                // Counts only partly covered pixels. The 64 px icon, for example, needs more than
                // 64 of them.
                partial += alpha > 0 && alpha < 255;
            }
        }
        if (side == 16)
            EXPECT_EQ(partial, 0) << "the 16 px sun is drawn pixel by pixel";
        else
            EXPECT_GT(partial, side) << "edges not smoothed";
    }
}

// ---------------------------------------------------------------------------
// The committed files are exactly what the generator writes.

TEST(Generator, ReproducesTheCommittedFilesByteForByte)
{
    // The generator writes into a scratch folder, removed when dir goes out of scope, so the
    // committed pictures stay untouched.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Waits for the generator to finish. A failure to start or a crash gives a negative result, so
    // it fails here and not later as a puzzling mismatch.
    ASSERT_EQ(QProcess::execute(QStringLiteral(MAKE_MOTIFS_PATH), {dir.path()}), 0);
    // One picture for each built-in row, and no more: the build embeds every
    // motif*.jpg of the folder.
    QStringList names;
    for (int slot = 0; slot < motifs::kBuiltInCount; ++slot)
        names << QStringLiteral("motif%1.jpg").arg(QLatin1String(motifs::kMotifs[slot].caption));
    // entryList sorts by name while names is in slot order. The two agree as long as the captions
    // are single digits: "motif10.jpg" would sort before "motif2.jpg".
    EXPECT_EQ(QDir(QStringLiteral(MOTIF_IMAGES_DIR)).entryList({QStringLiteral("motif*.jpg")}, QDir::Files, QDir::Name),
              names);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("motif*.jpg")}, QDir::Files, QDir::Name), names);
    // Added only after both listings are compared, since those match motif*.jpg and would not
    // contain the icons.
    names << QStringLiteral("icon.ico") << QStringLiteral("icon-16.png") << QStringLiteral("icon-24.png")
          << QStringLiteral("icon-32.png") << QStringLiteral("icon-48.png") << QStringLiteral("icon-64.png")
          << QStringLiteral("icon-128.png") << QStringLiteral("icon-256.png") << QStringLiteral("icon-512.png")
          << QStringLiteral("icon.svg");
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray made = readAll(dir.filePath(name));
        const QByteArray committed = readAll(QStringLiteral(MOTIF_IMAGES_DIR "/") + name);
        // Without this, a file missing from both folders would read as two empty arrays and pass
        // as equal.
        ASSERT_FALSE(committed.isEmpty());
        EXPECT_TRUE(made == committed) << "rerun make-motifs into motifs/images and commit the result";
    }
}

} // namespace

// The icon needs a QGuiApplication; offscreen unless the caller chose a platform.
int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin while it is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until main returns, so it outlasts all the tests; the QPixmap that the icon test asks
    // for needs it.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
