/*
 * Checks which folders may include which, by reading the quoted includes of the source files below
 * a root. Run gathers and sorts the files, loads the client's layer list and its allowed back
 * edges if the list exists, and judges each include against the client, engine and app rules. Two
 * findings have to wait until the whole tree is read: folders of one layer that include each
 * other, and allowed back edges that no file uses. Broken rules go into the report, while a
 * missing root or a malformed list throws.
 */
#include "tools/layering/LayeringCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace ombrel::tools {

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Hidden folders at any depth and build trees at the top are not sources.
bool Skipped(const std::string& folderName, bool top) {
  // rfind at position 0 tests for a prefix: "build-debug" is skipped at the top, "core/build" is
  // not.
  return folderName.empty() || folderName[0] == '.' || (top && folderName.rfind("build", 0) == 0);
}

// "core/bus/a.h" gives "core"; a path without a slash gives "", which stands for no folder.
std::string TopFolder(const std::string& path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsTestFile(const std::string& path) {
  const std::string stem = fs::path(path).stem().string();
  return EndsWith(stem, "_test");
}

struct Include {
  int line;
  std::string path;
};

// Quoted includes of a file; a line commented out with "//" does not count.
std::vector<Include> QuotedIncludes(const fs::path& file) {
  // The delimiter re is needed because the pattern itself contains )". The ^ allows just white
  // space before the #, which is what leaves "//" lines out.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int number = 0;
  std::smatch m;
  while (std::getline(in, text)) {
    ++number;
    if (std::regex_search(text, m, kInclude)) out.push_back({number, m[1].str()});
  }
  return out;
}

// The client's layer list: each client folder's layer, and the top-level
// folders that stand outside the client.
struct ClientLayers {
  std::map<std::string, int> layer;  // "units", "core/bus", ...
  std::set<std::string> outside;
  std::set<std::string> split;       // top-level folders whose sub-folders are listed ("core")

  // The client folder of a path, or "" when it is none: a listed
  // sub-folder, else a listed top-level folder.
  std::string FolderOf(const std::string& path) const {
    const std::string top = TopFolder(path);
    if (split.count(top)) {
      const size_t slash = path.find('/', top.size() + 1);
      if (slash != std::string::npos) {
        const std::string sub = path.substr(0, slash);
        if (layer.count(sub)) return sub;
      }
    }
    return layer.count(top) ? top : std::string();
  }
};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Each "layer:" line is one layer, the lowest first, and an "outside:" line takes no number:
// "layer: a b", "outside: d", "layer: core/c" puts a and b in 0 and core/c in 1. Blank lines and
// comments are passed over; other lines throw with file and number, as does a folder named twice
// in the layers.
ClientLayers ReadLayers(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  ClientLayers out;
  int index = 0;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    const std::string line = Trimmed(text.substr(0, text.find('#')));
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    const std::string key = colon == std::string::npos ? std::string() : line.substr(0, colon);
    const std::vector<std::string> names = Words(colon == std::string::npos ? std::string() : line.substr(colon + 1));
    if ((key != "layer" && key != "outside") || names.empty())
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected \"layer: FOLDER...\" or \"outside: FOLDER...\"");
    for (const std::string& n : names) {
      if (key == "outside") {
        out.outside.insert(n);
        continue;
      }
      if (!out.layer.emplace(n, index).second)
        throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + n + " is listed twice");
      if (n.find('/') != std::string::npos) out.split.insert(TopFolder(n));
    }
    if (key == "layer") ++index;
  }
  return out;
}

struct BackEdge {
  std::string from, to, reason;
  int line = 0;
  // Set by Run when an include matches; entries left false are reported as not in the tree.
  bool used = false;
};

std::vector<BackEdge> ReadBackEdges(const fs::path& file) {
  std::vector<BackEdge> out;
  std::ifstream in(file);
  if (!in) return out;  // no list: no back edge is allowed
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    const std::string line = Trimmed(text);
    if (line.empty() || line[0] == '#') continue;
    const size_t arrow = line.find(" -> ");
    const size_t hash = line.find(" #");
    if (arrow == std::string::npos || hash == std::string::npos || hash < arrow || Trimmed(line.substr(hash + 2)).empty())
      throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                               ": expected \"FILE -> HEADER  # reason\"");
    // The 4 skips " -> ". In "a/x.cpp -> b/y.h  # why" the arrow is at 7 and " #" at 17, so 6
    // characters from 11 on are cut out and trimmed to "b/y.h".
    out.push_back({Trimmed(line.substr(0, arrow)), Trimmed(line.substr(arrow + 4, hash - arrow - 4)),
                   Trimmed(line.substr(hash + 2)), number});
  }
  return out;
}

bool IsTestOrFuzz(const std::string& path) {
  const std::string stem = fs::path(path).stem().string();
  return EndsWith(stem, "_test") || EndsWith(stem, "_fuzz");
}

}  // namespace

bool LayeringCheck::IsEngineInternal(const std::string& root, const std::string& header) {
  if (TopFolder(header) != "engine") return false;
  if (header.find("/detail/") != std::string::npos) return true;
  std::ifstream in(fs::path(root) / header);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.rfind("#pragma once", 0) == 0) continue;
    return line.rfind("// Internal to", 0) == 0;
  }
  return false;
}

LayeringReport LayeringCheck::Run(const std::string& root) {
  std::error_code ec;
  // The error_code form gives false for a missing path, so the caller gets this message rather
  // than a filesystem_error.
  if (!fs::is_directory(root, ec)) throw std::runtime_error("not a folder: " + root);
  std::set<std::string> topFolders;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory() && !Skipped(entry.path().filename().string(), true))
      topFolders.insert(entry.path().filename().string());

  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory()) {
      if (Skipped(it->path().filename().string(), it.depth() == 0)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && IsSource(it->path()))
      files.push_back(fs::relative(it->path(), root).generic_string());
  }
  // Directory order is unspecified. Sorting also settles which file stands for an unlisted folder
  // below: the first by name.
  std::sort(files.begin(), files.end());

  LayeringReport report;
  report.files = files.size();
  const fs::path layersFile = fs::path(root) / "tools/layering/client_layers.txt";
  std::error_code exists;
  // Without the list the client rules are off, while the engine and app rules still hold.
  const bool clientRules = fs::is_regular_file(layersFile, exists);
  ClientLayers layers;
  std::vector<BackEdge> allowed;
  if (clientRules) {
    layers = ReadLayers(layersFile);
    allowed = ReadBackEdges(fs::path(root) / "tools/layering/client_back_edges.txt");
  }
  // Includes between client folders of one layer, for the rule that they do not go both ways.
  struct Sideways {
    std::string file;
    Include inc;
  };
  std::map<std::pair<std::string, std::string>, std::vector<Sideways>> sideways;
  std::set<std::string> unlisted;
  std::map<std::string, bool> internal;  // header -> engine-internal, read once
  for (const std::string& file : files) {
    const std::string from = TopFolder(file);
    const std::string fromClient = clientRules ? layers.FolderOf(file) : std::string();
    // insert comes last in the chain, so it runs just for unlisted folders, and its result limits
    // the report to one entry per folder.
    if (clientRules && fromClient.empty() && !from.empty() && !layers.outside.count(from) && from != "engine" &&
        unlisted.insert(from).second)
      report.violations.push_back({file, 0, "", "the folder " + from + "/ is neither a client layer nor outside the client"});
    for (const Include& inc : QuotedIncludes(fs::path(root) / file)) {
      const std::string to = TopFolder(inc.path);
      if (!topFolders.count(to)) continue;  // not a header of this tree
      // Holds one text at most: the engine and app tests further down replace what the client
      // tests found, so an include is reported once in this loop.
      std::string rule;
      if (!fromClient.empty()) {
        const std::string toClient = layers.FolderOf(inc.path);
        if (IsTestOrFuzz(file)) {
          // Tests run in the whole client (each folder's test program links it): any folder is theirs to use.
        } else if (toClient.empty()) {
          if (to == "testsupport" || to == "registration" || to == "tools")
            rule = "a client source includes a header of " + to + "/, which only tests may include";
        } else if (toClient != fromClient) {
          // FolderOf gives listed names or "", so at cannot throw. A higher number is a higher
          // layer: an include from 2 to 1 passes, one from 1 to 2 needs an entry in the back edge
          // list.
          const int a = layers.layer.at(fromClient), b = layers.layer.at(toClient);
          if (b > a) {
            // An entry covers one including file and one header, not a pair of folders.
            auto edge = std::find_if(allowed.begin(), allowed.end(),
                                     [&](const BackEdge& e) { return e.from == file && e.to == inc.path; });
            if (edge == allowed.end()) {
              rule = "a back edge: " + fromClient + "/ includes " + toClient + "/ of a higher layer";
            } else {
              edge->used = true;
              ++report.backEdges;
            }
          } else if (b == a) {
            // Allowed so far; it becomes a violation if the opposite pair turns up too.
            sideways[{fromClient, toClient}].push_back({file, inc});
          }
        }
      }
      if (from == "engine") {
        // An engine file ending in _test may use tools/; one ending in _fuzz may not, unlike in
        // the client rules.
        if (to != "engine" && !(to == "tools" && IsTestFile(file)))
          rule = "engine/ includes a header of " + to + "/";
      } else if (to == "engine") {
        // fresh is true at the first sight of a header, so its file is opened once however many
        // sources include it.
        auto [it, fresh] = internal.try_emplace(inc.path, false);
        if (fresh) it->second = IsEngineInternal(root, inc.path);
        if (it->second) rule = "an engine-internal header is included from outside engine/";
      } else if (to == "app" && from != "app") {
        rule = "only app/ includes app/ headers";
      }
      if (!rule.empty()) report.violations.push_back({file, inc.line, inc.path, rule});
    }
  }
  for (const auto& [pair, lines] : sideways) {
    // Both keys of a mutual pair are in the map, so the loop reports the lines of both sides.
    if (!sideways.count({pair.second, pair.first})) continue;
    for (const Sideways& s : lines)
      report.violations.push_back({s.file, s.inc.line, s.inc.path,
                                   pair.first + "/ and " + pair.second + "/ of one layer include each other"});
  }
  std::sort(report.violations.begin(), report.violations.end(), [](const auto& x, const auto& y) {
    return std::tie(x.file, x.line, x.include) < std::tie(y.file, y.line, y.include);
  });
  // Runs after the sort, so these entries come last; they point at the line in the list rather
  // than at a source file.
  for (const BackEdge& e : allowed)
    if (!e.used)
      report.violations.push_back({"tools/layering/client_back_edges.txt", e.line, e.to,
                                   "the allowed back edge " + e.from + " -> " + e.to + " is not in the tree"});
  return report;
}

}  // namespace ombrel::tools
