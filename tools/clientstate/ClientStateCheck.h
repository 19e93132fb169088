#pragma once
// The client-state check: every piece of the client's state lives in the
// client context (one per engine), so no client library may keep writable
// storage of its own for the process: no static data member, global or
// namespace-scope variable, function-local static or thread-local that can
// change. The check reads the symbol tables of the client's static libraries
// (objdump) and reports each object symbol in a writable data section
// (.data, .bss and their thread-local forms) that belongs to the client's code
// and is not on the allow-list: read-only values that are only initialised
// once (text constants, lookup tables, a type's slot number), each listed
// with its reason.
//
// Allow-list lines: a demangled symbol name without ABI tags, exact or
// ending in "*" (a prefix), then optionally "#" and a reason; blank lines and lines starting
// with "#" are comments. Symbols of the standard library, the engine layer and
// the other libraries the client uses are theirs, not the client's.
// Run by the ctest "client_state" over the built libraries; any thread.
#include <string>
#include <vector>

namespace ombrel::tools {

struct StateSymbol {
  std::string library;  // archive path
  std::string object;   // member object file
  std::string section;
  std::string name;     // demangled, without ABI tags ("[abi:cxx11]")
  bool operator==(const StateSymbol&) const = default;
};

struct ClientStateReport {
  size_t symbols = 0;                  // client symbols in writable sections, allowed or not
  std::vector<StateSymbol> violations;  // not allowed, in library and object order, each name once per object
  std::vector<std::string> unusedAllows;  // allow-list entries that matched nothing
};

class ClientStateCheck {
 public:
  // Throws std::runtime_error when a library cannot be read or the allow-list is missing.
  static ClientStateReport Run(const std::vector<std::string>& libraries, const std::string& allowList);
  // The writable object symbols of one library, as objdump lists them (all owners).
  static std::vector<StateSymbol> WritableSymbols(const std::string& library);
  // Whether the symbol belongs to the client's own code.
  static bool IsClientSymbol(const std::string& name);
};

}  // namespace ombrel::tools
