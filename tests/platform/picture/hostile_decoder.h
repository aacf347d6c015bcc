// The hook of quorvane-decoder-hostile, a build of the decoder for tests
// only: it runs inside the decoder once the sandbox is in place and plays a
// decoder that a picture has taken over (see hostile_decoder.cpp).
#pragma once

#include "platform/picture/decoder_reply.h"

#include <optional>

#include <sys/types.h>

namespace decoder {

// Does what QUORVANE_HOSTILE names, against parent (the window's process);
// gives the reply to send in place of a decoding, or nothing to decode the
// picture as usual.
std::optional<platform::DecoderReply> actHostile(pid_t parent);

} // namespace decoder
