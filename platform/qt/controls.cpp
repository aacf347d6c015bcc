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
    return font;
}

} // namespace platform
