// Names of the load failures, as the probe program prints them and the tests
// read them back.
#pragma once

#include "platform/picture/picture_loader.h"

#include <cstring>
#include <optional>

// Maps a load failure to a one-word name and back; the switch holds the only spellings, and the
// reverse lookup searches by calling it, so both directions agree.
inline const char* failureName(platform::LoadFailure failure)
{
    using platform::LoadFailure;
    switch (failure) {
    case LoadFailure::NotFound:
        return "NotFound";
    case LoadFailure::NotReadable:
        return "NotReadable";
    case LoadFailure::NotAPicture:
        return "NotAPicture";
    case LoadFailure::UnsupportedFormat:
        return "UnsupportedFormat";
    case LoadFailure::TooLarge:
        return "TooLarge";
    case LoadFailure::Damaged:
        return "Damaged";
    case LoadFailure::TooSlow:
        return "TooSlow";
    case LoadFailure::NoDecoder:
        return "NoDecoder";
    case LoadFailure::Interrupted:
        return "Interrupted";
    case LoadFailure::Unsafe:
        return "Unsafe";
    }
    // Reached only by a value that has no case above.
    return "?";
}

// Compares name, which must not be null, with each failure's name in turn: "Damaged" matches on
// the sixth try.
inline std::optional<platform::LoadFailure> failureFromName(const char* name)
{
    using platform::LoadFailure;
    // A failure added to the switch must be listed here too, or its name won't read back.
    for (LoadFailure f : {LoadFailure::NotFound, LoadFailure::NotReadable, LoadFailure::NotAPicture,
                          LoadFailure::UnsupportedFormat, LoadFailure::TooLarge, LoadFailure::Damaged, LoadFailure::TooSlow,
                          LoadFailure::NoDecoder, LoadFailure::Interrupted,
                          LoadFailure::Unsafe}) {
        if (std::strcmp(name, failureName(f)) == 0)
            return f;
    }
    // Unknown names end here, "?" and "damaged" among them, since the match is exact.
    return std::nullopt;
}
