/*
 * Runs objdump over static libraries, picks from its text the symbols held in writable sections,
 * and reports the client's own that no allow-list entry covers. Run reads the allow-list, then has
 * WritableSymbols parse what ObjdumpSymbols captured for each library, and drops names that
 * IsClientSymbol finds foreign. No state is kept between calls, and an input that cannot be read
 * ends the run with std::runtime_error.
 */
#include "tools/clientstate/ClientStateCheck.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ombrel::tools {

namespace {

// The standard output of `objdump -tC library`; no shell takes part.
std::string ObjdumpSymbols(const std::string& library) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::string program = "objdump", flags = "-tC";
  std::string path = library;
  char* argv[] = {program.data(), flags.data(), path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "objdump", &actions, nullptr, argv, environ);
  // The write end must be closed here before reading: read reports the end only once no process
  // holds it, so an open copy in the parent would block the loop forever.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    throw std::runtime_error("cannot run objdump (binutils)");
  }
  // The output is drained before waitpid, because a child blocked on a full pipe would never exit.
  std::string out;
  std::array<char, 65536> buffer;
  for (ssize_t n; (n = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0;) out.append(buffer.data(), n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("objdump cannot read " + library);
  return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool IsWritableSection(std::string_view section) {
  // Tested first because the ".data." prefix below would match it too; these are constants that
  // the loader makes read-only after relocating them.
  if (StartsWith(section, ".data.rel.ro")) return false;
  // The added dot admits per-variable sections such as ".bss.name" but not a longer word that
  // merely begins with ".bss".
  for (std::string_view s : {".data", ".bss", ".tdata", ".tbss"})
    if (section == s || StartsWith(section, std::string(s) + ".")) return true;
  return false;
}

// One allow-list entry; Run sets used on a match, and entries left unset are reported.
struct Allow {
  std::string pattern;
  bool prefix = false;
  bool used = false;
  bool Matches(const std::string& name) const {
    return prefix ? StartsWith(name, pattern) : name == pattern;
  }
};

std::vector<Allow> ReadAllowList(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the allow-list " + file);
  std::vector<Allow> out;
  for (std::string line; std::getline(in, line);) {
    // A reason needs the blank before its '#', so a demangled name such as "{lambda()#1}" keeps
    // its own '#'.
    const size_t hash = line.find(" #");
    std::string entry = line.substr(0, hash == std::string::npos ? line.size() : hash);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t' || entry.back() == '\r')) entry.pop_back();
    size_t start = entry.find_first_not_of(" \t");
    if (start == std::string::npos || entry[start] == '#') continue;
    entry = entry.substr(start);
    Allow a;
    // The entry cannot be empty here, so back() is valid. "Foo::*" is stored as "Foo::" with
    // prefix set; a lone "*" becomes an empty prefix, which matches every name.
    a.prefix = entry.back() == '*';
    a.pattern = a.prefix ? entry.substr(0, entry.size() - 1) : entry;
    out.push_back(a);
  }
  return out;
}

}  // namespace

bool ClientStateCheck::IsClientSymbol(const std::string& name) {
  // Owners are excluded by how the name starts, so a namespace not listed here counts as the
  // client's. A guard variable is skipped because the static it guards has a symbol of its own.
  static constexpr std::string_view kForeign[] = {
      "std::",     "__gnu_cxx::", "__cxxabiv1", "engine::", "nlohmann::", "asio::",          "httplib::",
      "testing::", "benchmark::", "__",         "DW.ref",   ".",          "guard variable ", "vtable ",
      "typeinfo ", "VTT ",        "construction vtable ",   "_GLOBAL__"};
  for (std::string_view f : kForeign)
    if (StartsWith(name, f)) return false;
  return !name.empty();
}

std::vector<StateSymbol> ClientStateCheck::WritableSymbols(const std::string& library) {
  // "0000000000000000 l     O .bss\t0000000000000008 name" after a member's "name.o:     file format ...".
  const std::string text = ObjdumpSymbols(library);
  std::vector<StateSymbol> out;
  std::string object;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + begin, end - begin);
    begin = end + 1;
    // A member's header names the object for all rows up to the next header.
    if (const size_t format = line.find(":     file format "); format != std::string_view::npos) {
      object = std::string(line.substr(0, format));
      continue;
    }
    // address, a blank, 7 flag characters, a blank, the section, a tab, the size, a blank, the name
    const size_t address = line.find(' ');
    if (address == std::string_view::npos || address == 0 ||
        line.substr(0, address).find_first_not_of("0123456789abcdef") != std::string_view::npos ||
        line.size() < address + 10)
      continue;
    // With a 16-digit address the flags are characters 17 to 23 and the section starts at 25; the
    // length test above keeps both substr calls in range.
    const std::string_view flags = line.substr(address + 1, 7);
    const size_t tab = line.find('\t', address + 9);
    if (tab == std::string_view::npos) continue;
    const std::string_view section = line.substr(address + 9, tab - (address + 9));
    const size_t blank = line.find(' ', tab);
    if (blank == std::string_view::npos) continue;
    if (!IsWritableSection(section)) continue;
    // Objects are flagged O; thread-locals carry no type flag but live in .tbss and .tdata.
    const bool threadLocal = StartsWith(section, ".tbss") || StartsWith(section, ".tdata");
    // The letters d, f and F mark section or debugging symbols, file names and functions, so the
    // row for .tbss itself is dropped.
    if (flags.find('O') == std::string::npos && !(threadLocal && flags.find_first_of("dfF") == std::string::npos))
      continue;
    // The name is the whole rest of the row, since demangled names may contain blanks. A ".hidden
    // " left in front would make IsClientSymbol take the name for a foreign one, as it starts with
    // a dot.
    std::string name(line.substr(blank + 1));
    if (StartsWith(name, ".hidden ")) name = name.substr(8);
    // The ABI tag of a name varies with its linkage; entries are written without it.
    for (size_t tag; (tag = name.find("[abi:cxx11]")) != std::string::npos;) name.erase(tag, 11);
    out.push_back({library, object, std::string(section), name});
  }
  return out;
}

ClientStateReport ClientStateCheck::Run(const std::vector<std::string>& libraries, const std::string& allowList) {
  std::vector<Allow> allows = ReadAllowList(allowList);
  ClientStateReport report;
  std::set<std::string> seen;
  for (const std::string& library : libraries) {
    for (StateSymbol& s : WritableSymbols(library)) {
      // A name counts once over all libraries, so a template's static emitted by several objects
      // is reported only where it is first met.
      if (!IsClientSymbol(s.name) || !seen.insert(s.name).second) continue;
      ++report.symbols;
      bool allowed = false;
      // The loop goes on after a match, so that an exact entry and a prefix covering the same name
      // are both marked used.
      for (Allow& a : allows)
        if (a.Matches(s.name)) allowed = a.used = true;
      if (!allowed) report.violations.push_back(std::move(s));
    }
  }
  for (const Allow& a : allows)
    if (!a.used) report.unusedAllows.push_back(a.pattern + (a.prefix ? "*" : ""));
  return report;
}

}  // namespace ombrel::tools
