#include "controls.h"

#include <QFontDatabase>

namespace platform {

QFont controlFont(const QString& family, double pointSize, bool bold)
{
    QFont font;
    if (QFontDatabase::hasFamily(family))
        font.setFamily(family);
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Drawn as a bitmap font is: each pixel the text's colour or the
    // background's, never a blend whose shades depend on the face.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace platform
