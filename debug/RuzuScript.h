#pragma once
// The start-up filler of the debug tools: fifty inert test views, bracketed by
// two log lines with the frame number.
class RuzuScript {
 public:
  static void Start();
};
