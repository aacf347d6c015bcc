// The window icon's file: the ICO format, written byte by byte.
#pragma once

#include "tools/sun_icon.h"

#include <string>
#include <vector>

namespace makemotifs {

// Writes the images, each with the 16-colour palette, as one ICO file.
bool writeIco(const std::vector<IconImage>& icons, const std::string& path);

} // namespace makemotifs
