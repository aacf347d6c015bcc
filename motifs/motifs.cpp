#include "motifs.h"

#include "platform/picture/qt_pixels.h"

#include <QCoreApplication>

namespace motifs {

QString accessibleName(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return {};
    const QString name = QCoreApplication::translate("Motifs", kMotifs[slot].name);
    // Only the names of the built-in motifs hold the caption; arg() would
    // warn of a name without it.
    return name.contains(QLatin1String("%1")) ? name.arg(QLatin1String(kMotifs[slot].caption)) : name;
}

QString builtInPicturePath(int slot)
{
    if (slot < 0 || slot >= kBuiltInCount)
        return {};
    return QStringLiteral(":/motifs/motif%1.jpg").arg(QLatin1String(kMotifs[slot].caption));
}

QImage builtInPicture(int slot)
{
    const QString path = builtInPicturePath(slot);
    if (path.isEmpty())
        return {};
    // The pictures are built in and checked by the tests: a failed decode is
    // a broken build, not a user's error, and shows as a null image.
    return platform::toSurfaceFormat(QImage(path, "JPEG"));
}

QIcon windowIcon()
{
    // The .ico holds both sizes; QIcon takes every image of an .ico file.
    return QIcon(QStringLiteral(":/motifs/icon.ico"));
}

} // namespace motifs
