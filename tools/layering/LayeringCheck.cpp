#include "tools/layering/LayeringCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>

namespace ombrel::tools {

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Hidden folders at any depth and build trees at the top are not sources.
bool Skipped(const std::string& folderName, bool top) {
  return folderName.empty() || folderName[0] == '.' || (top && folderName.rfind("build", 0) == 0);
}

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
  std::sort(files.begin(), files.end());

  LayeringReport report;
  report.files = files.size();
  std::map<std::string, bool> internal;  // header -> engine-internal, read once
  for (const std::string& file : files) {
    const std::string from = TopFolder(file);
    for (const Include& inc : QuotedIncludes(fs::path(root) / file)) {
      const std::string to = TopFolder(inc.path);
      if (!topFolders.count(to)) continue;  // not a header of this tree
      std::string rule;
      if (from == "engine") {
        if (to != "engine" && !(to == "tools" && IsTestFile(file)))
          rule = "engine/ includes a header of " + to + "/";
      } else if (to == "engine") {
        auto [it, fresh] = internal.try_emplace(inc.path, false);
        if (fresh) it->second = IsEngineInternal(root, inc.path);
        if (it->second) rule = "an engine-internal header is included from outside engine/";
      } else if (to == "app" && from != "app") {
        rule = "only app/ includes app/ headers";
      }
      if (!rule.empty()) report.violations.push_back({file, inc.line, inc.path, rule});
    }
  }
  return report;
}

}  // namespace ombrel::tools
