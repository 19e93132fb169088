#pragma once
// Inflation of one zlib stream (RFC 1950, window up to 15 bits) with zlib's
// inflate in sync-flush steps, for the game connection's compressed replies.
// Any thread; no state between calls.
//
// A stream that stops before its end (a reply cut short, or one written with
// sync flushes and never finished) yields the bytes inflated so far; when
// `reachedEnd` is given it tells whether the stream reached its end.
//
// Failures throw IOException: a return of inflate other than buffer error, OK
// or stream end ("Unknown error. Error code : <n>[ and message : <text>]"),
// bytes behind the end of the stream, and output beyond `maxOutput` bytes
// (checked while inflating, so a small input cannot make an unbounded
// result). Empty input is an empty result: there is no stream to inflate.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

std::vector<uint8_t> InflateZlib(const uint8_t* data, size_t size, size_t maxOutput, bool* reachedEnd = nullptr);

}  // namespace engine
