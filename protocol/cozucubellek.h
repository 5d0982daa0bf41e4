#pragma once
// The JSON reader of each thread (protocol/codec.cpp) keeps the room of the largest payload it read.
#include <cstddef>

namespace protocol {

// Past esik bytes, this thread's reader gives that room back (the server calls it after a large request).
void releaseDecoderMemory(size_t esik);

} // namespace protocol
