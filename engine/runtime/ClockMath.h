#pragma once
// How lengths of time become clock values, and when a clock has reached a
// due time. The frame loop, routine waits and timed calls use these so that,
// on the simulated clock, a wait of k frames' worth of seconds ends after
// exactly k frames.
//
// Lengths that client code gives as float (wait lengths, timed-call delays,
// time scale, fixed step) are widened through their shortest decimal text:
// 0.3f becomes the double 0.3, the value the developer wrote, not
// 0.300000011920928955 (which a 0.1 s frame clock would reach only in the
// fourth frame). Clocks add frame deltas in double, so a sum of k deltas can
// land a rounding step below the decimal total; ClockReached allows one part
// in a billion of the clock (at least a nanosecond), far below any frame.
namespace engine {

// The double whose shortest decimal text is that of v (non-finite values as they are).
double WidenSeconds(float v);

// True once `now` has reached `due`, allowing for the rounding of summed deltas.
bool ClockReached(double now, double due);

}  // namespace engine
