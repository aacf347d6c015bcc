// The work of prepare() for each format, one unit a format, and what they
// share: how a refusal is written, in the program's translations.
#pragma once

#include "decoder/prepare.h"

#include <QCoreApplication>

#include <optional>
#include <variant>

namespace decoder {

// Why a picture is refused, in the program's translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Decoder)
};

// A check that passes (nothing) or gives the refusal.
using Check = std::optional<platform::Refusal>;

inline Check refusal(platform::LoadFailure failure, const QString& detail = {})
{
    return platform::Refusal{failure, detail};
}

inline Check endsEarly()
{
    return refusal(platform::LoadFailure::Damaged, Text::tr("It ends too early."));
}

inline Check damaged(const QString& detail = {})
{
    return refusal(platform::LoadFailure::Damaged, detail);
}

using Preparation = std::variant<Prepared, platform::Refusal>;

// Each rewrites or checks the bytes of a file sniffed as its format; see the
// unit of each for what it does and why.
Preparation preparePng(QByteArray& bytes);   // prepare_png.cpp
Preparation prepareJpeg(QByteArray& bytes);  // prepare_jpeg.cpp
Check checkGif(const platform::Bytes& b);    // prepare_gif.cpp
Preparation prepareBmp(const QByteArray& bytes);  // prepare_bmp.cpp
Preparation prepareWebp(const QByteArray& bytes); // prepare_webp.cpp

} // namespace decoder
