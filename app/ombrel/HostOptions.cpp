/*
 * Turns the argument list into a HostOptions or throws std::invalid_argument. ParseHostOptions
 * walks the list with one index, which Need moves onto each value it hands out; the strict number
 * readers check the text, and the option's own branch checks the range. Conflicts and the content
 * default are settled after the loop, where the order of the options no longer matters. Nothing
 * here touches the file system, so the name of a folder that does not exist still parses.
 */
#include "app/ombrel/HostOptions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace ombrel {

// The text is one literal with static lifetime, so callers free nothing. It is not derived from
// the parser: an option, limit or default changed in ParseHostOptions must be changed here by
// hand.
const char* HostUsage() {
  return "usage: ombrel run [options]\n"
         "       ombrel --help\n"
         "\n"
         "Boots the engine with a content folder, loads the first scene \"StartLua\" and runs frames.\n"
         "\n"
         "options:\n"
         "  --content DIR    content folder with settings.json, Scenes/ and Resources/ (default: ./content)\n"
         "  --frames N       run N frames, then quit\n"
         "  --seconds S      run until S seconds of game time have passed, then quit\n"
         "  --sim-dt S       simulated clock: every frame advances S seconds, run as fast as possible;\n"
         "                   without it the real clock runs, paced to the target frame rate\n"
         "  --log-level L    lowest engine log level written to stderr: log, warning or error (default: log)\n"
         "  --app DIR        application data folder; its StreamingAssets/ is the packaged content\n"
         "                   (default: <content>/../sample when it exists, else <content>); a run writes\n"
         "                   only beside it: <app>/../persistent (the persistent data folder) and, as the\n"
         "                   editor platform kind does, <app>/../ombrelclient (the client's data folder)\n"
         "  --dev-server     start the development content server on loopback, at the address that the\n"
         "                   packaged \"game_config.json\" names as its \"host\"\n"
         "  --server-root DIR  the content-server tree it serves (default: <app>/server)\n"
         "  --accept-downloads  answer the update screen's download question with yes, as a player would\n"
         "  --seed N         seed the engine's generator with the whole number N when a battle starts:\n"
         "                   a battle of the same seed and start table plays the same\n"
         "  --until-battle-end  end the run once a battle has ended and the client has left it (status 0);\n"
         "                   a start table the battle refuses, or an error logged while the battle runs,\n"
         "                   ends it at once with status 1, as does the end of --frames or --seconds\n"
         "                   before the battle's end; on the simulated clock the frames before the\n"
         "                   battle starts are paced to the real clock (the login takes real time)\n"
         "  --journal FILE   write the battle's journal to FILE, one line per event with its frame from\n"
         "                   the battle's start: start, wave, cast, hit, death, end (compare two with diff)\n"
         "  --help           this text\n"
         "\n"
         "Without --frames or --seconds the host runs until the application quits.\n";
}

namespace {
// The option's value; a missing or empty one is an error (an empty folder
// name must not quietly become the default).
std::string Need(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw std::invalid_argument("option " + args[i] + " needs a value");
  if (args[i + 1].empty()) throw std::invalid_argument("option " + args[i] + " needs a value, got ''");
  // Moves the caller's index onto the value, so the loop's own step lands on the next option: for
  // "run --frames 10" the index goes from 1 to 2 and the loop ends at 3. The value is taken as it
  // stands, even with a leading "-", which is what lets "-7" be a seed.
  return args[++i];
}

}  // namespace

double ParseHostNumber(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, v, std::chars_format::general);
  // Each test catches another kind of text: "1e999" sets the error, "1.5s" and "0x1p-2" stop
  // before the end, and "inf" reads in full but is not finite.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(v))
    throw std::invalid_argument("'" + text + "' is no number");
  return v;
}

long ParseHostWholeNumber(const std::string& text) {
  long v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, v);
  // "5.0" stops at the point and is refused, although its value is whole.
  if (text.empty() || error != std::errc() || stop != end) throw std::invalid_argument("'" + text + "' is no whole number");
  return v;
}

namespace {

double Number(const std::string& opt, const std::string& text) {
  try {
    return ParseHostNumber(text);
  } catch (const std::invalid_argument&) {
    // Replaces the reader's message with one that names the option, since the reader knows only
    // the text.
    throw std::invalid_argument("option " + opt + " needs a number, got '" + text + "'");
  }
}

}  // namespace

HostOptions ParseHostOptions(const std::vector<std::string>& args) {
  HostOptions o;
  // Must come first, because the next checks read args[0].
  if (args.empty()) throw std::invalid_argument("no command given (try: ombrel --help)");
  size_t i = 0;
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    o.command = "help";
    return o;
  }
  if (args[0] != "run") throw std::invalid_argument("unknown command '" + args[0] + "' (try: ombrel --help)");
  o.command = "run";
  for (i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help wins over whatever follows it, but not over an earlier error: "run --help --bogus"
    // gives help, "run --bogus --help" throws.
    if (a == "--help" || a == "-h") {
      o.command = "help";
      return o;
    } else if (a == "--content") {
      o.contentDir = Need(args, i);
    } else if (a == "--frames") {
      std::string v = Need(args, i);
      // An unreadable text leaves n at -1, so the range check below reports it together with
      // negative numbers.
      long n = -1;
      try {
        n = ParseHostWholeNumber(v);
      } catch (const std::invalid_argument&) {
      }
      if (n < 0 || n > 1000000000000L)
        throw std::invalid_argument("option --frames needs a whole number >= 0, got '" + v + "'");
      // A repeated option overwrites the earlier value, so the last one counts.
      o.frames = n;
    } else if (a == "--seconds") {
      std::string v = Need(args, i);
      double s = Number(a, v);
      if (s < 0) throw std::invalid_argument("option --seconds needs a number >= 0, got '" + v + "'");
      o.seconds = s;
    } else if (a == "--sim-dt") {
      std::string v = Need(args, i);
      double s = Number(a, v);
      // 0 is refused because simDt 0 already means the real clock.
      if (s <= 0 || s > 10) throw std::invalid_argument("option --sim-dt needs a number above 0 and at most 10, got '" + v + "'");
      o.simDt = s;
    } else if (a == "--app") {
      o.appDir = Need(args, i);
    } else if (a == "--dev-server") {
      o.devServer = true;
    } else if (a == "--accept-downloads") {
      o.acceptDownloads = true;
    } else if (a == "--seed") {
      std::string v = Need(args, i);
      long n = 0;
      // Negative seeds are valid, so no value of n can mark an unreadable text as -1 does for
      // --frames; a flag does it.
      bool whole = true;
      try {
        n = ParseHostWholeNumber(v);
      } catch (const std::invalid_argument&) {
        whole = false;
      }
      // Compared as a long before the cast: 2147483648 is refused here instead of being narrowed
      // to another seed.
      if (!whole || n < INT32_MIN || n > INT32_MAX)
        throw std::invalid_argument("option --seed needs a whole number from -2147483648 to 2147483647, got '" + v + "'");
      o.seed = static_cast<int32_t>(n);
    } else if (a == "--until-battle-end") {
      o.untilBattleEnd = true;
    } else if (a == "--journal") {
      o.journal = Need(args, i);
    } else if (a == "--server-root") {
      o.serverRoot = Need(args, i);
    } else if (a == "--log-level") {
      o.logLevel = Need(args, i);
      // The names are matched exactly, so "Warning" with a capital is refused.
      if (o.logLevel != "log" && o.logLevel != "warning" && o.logLevel != "error")
        throw std::invalid_argument("option --log-level needs log, warning or error, got '" + o.logLevel + "'");
    } else {
      throw std::invalid_argument("unknown option '" + a + "' (try: ombrel --help)");
    }
  }
  // Tests whether the options were given, not their values, so "--frames 0 --seconds 1" is a
  // conflict too.
  if (o.frames && o.seconds) throw std::invalid_argument("give --frames or --seconds, not both");
  // Need refuses empty values, so an empty name here can only mean that --content was not given.
  // The help returns leave before this and keep it empty.
  if (o.contentDir.empty()) o.contentDir = "content";
  return o;
}

}  // namespace ombrel
