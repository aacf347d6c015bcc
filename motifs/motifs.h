// The motif store: the motif slots as one table, the built-in motif
// pictures and the window icon, carried in the program as Qt resources.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <Qt>

#include <iterator>

namespace motifs {

// A motif slot as the window, its keys, the screensaver's settings and the
// tests know it. The rows are in the order of the buttons: the built-in
// pictures first, each images/motif<caption>.jpg, then the import, which
// holds the user's picture and is empty at start. A new built-in motif is a
// row before the import's and its picture (drawn by tools/make-motifs).
struct MotifRow {
    int slot;            // its place among the slots and the buttons
    const char* caption; // the button's caption, the same in every language
    Qt::Key key;         // the key that clicks the button
    // What screen readers call the button, untranslated (context "Motifs");
    // a %1 in it stands for the caption.
    const char* name;
};

inline constexpr MotifRow kMotifs[] = {
    {0, "1", Qt::Key_1, QT_TRANSLATE_NOOP("Motifs", "Motif %1")},
    {1, "2", Qt::Key_2, QT_TRANSLATE_NOOP("Motifs", "Motif %1")},
    {2, "3", Qt::Key_3, QT_TRANSLATE_NOOP("Motifs", "Motif %1")},
    {3, "4", Qt::Key_4, QT_TRANSLATE_NOOP("Motifs", "Motif %1")},
    {4, "5", Qt::Key_5, QT_TRANSLATE_NOOP("Motifs", "Motif %1")},
    {5, "i", Qt::Key_I, QT_TRANSLATE_NOOP("Motifs", "Import a picture")},
};

constexpr int kSlotCount = int(std::size(kMotifs));
constexpr int kBuiltInCount = kSlotCount - 1;
constexpr int kImportSlot = kBuiltInCount;

constexpr bool slotsAreTheirPlaces()
{
    for (int i = 0; i < kSlotCount; ++i)
        if (kMotifs[i].slot != i)
            return false;
    return true;
}
static_assert(slotsAreTheirPlaces(), "each row's slot is its place in the table");
static_assert(kMotifs[kImportSlot].key == Qt::Key_I, "the import is the last row, after every built-in motif");

// What screen readers call the button of slot 0 to kSlotCount - 1,
// translated.
QString accessibleName(int slot);

// The resource path of the built-in picture of slot 0 to kBuiltInCount - 1,
// a 100 x 100 baseline JPEG; an empty string for any other slot.
QString builtInPicturePath(int slot);

// The built-in picture of slot 0 to kBuiltInCount - 1, decoded, in the
// surface format (QImage::Format_RGB32). A null image for any other slot.
QImage builtInPicture(int slot);

// The window icon: a sun, at 32 x 32 and 16 x 16 pixels. Needs a
// QGuiApplication, as every QIcon does.
QIcon windowIcon();

} // namespace motifs
