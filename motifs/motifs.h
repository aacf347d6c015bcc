// The motif store: the five built-in motif pictures and the window icon,
// carried in the program as Qt resources.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace motifs {

// Slots 0 to 4 hold the built-in pictures, chosen by the buttons "1" to "5";
// slot 5, chosen by "i", holds the user's import and is empty at start.
constexpr int kSlotCount = 6;
constexpr int kBuiltInCount = 5;
constexpr int kImportSlot = 5;

// The resource path of the built-in picture of slot 0 to 4, a 100 x 100
// baseline JPEG; an empty string for any other slot.
QString builtInPicturePath(int slot);

// The built-in picture of slot 0 to 4, decoded, in the surface format
// (QImage::Format_RGB32). A null image for any other slot.
QImage builtInPicture(int slot);

// The window icon: a sun, at 32 x 32 and 16 x 16 pixels. Needs a
// QGuiApplication, as every QIcon does.
QIcon windowIcon();

} // namespace motifs
