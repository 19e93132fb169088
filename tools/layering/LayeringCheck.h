#pragma once
// The layering check: dependencies point one way, app/ -> the client's
// folders -> engine/. Over a source tree it reads every quoted #include of
// the C++ files and reports each one that breaks a rule:
// - a file under engine/ includes a header of another top-level folder of the
//   tree (a subsystem, app/, tools/, ...); only engine test files
//   (*_test.cpp, *_test.h) may include tools/, whose packer builds their
//   bundles;
// - a file outside engine/ includes an engine-internal header: one in a
//   "detail" folder below engine/, or one whose opening comment (the first
//   comment line after "#pragma once") begins with "// Internal to";
// - a file outside app/ includes a header of app/;
// and, when the tree has the client's layer list (tools/layering/
// client_layers.txt), the client's own layering:
// - every client folder (a top-level folder, or a sub-folder of core/, as
//   the list names them) stands in one layer, lowest first; an include of a
//   header of a higher layer is a back edge, allowed only when the back-edge
//   list (tools/layering/client_back_edges.txt) names that file and header
//   with its reason;
// - two folders of one layer do not include each other;
// - a client source outside the tests (*_test.*, *_fuzz.*) includes no
//   header of testsupport/, registration/ or tools/; the tests run in the
//   whole client (each folder's test program links all of it) and may
//   include any folder;
// - a top-level folder with sources is either in the layer list or named in
//   it as outside the client (the host, tools, tests, benchmarks);
// - an entry of the back-edge list that matches no include is reported too,
//   so the list names only back edges that exist.
// Include paths are relative to the tree's root, as the build gives them.
// Folders whose names begin with "." and top-level folders whose names begin
// with "build" are not read. Runs by
// ombrel-layering (the ctest "layering") and by its tests; any thread.
#include <string>
#include <vector>

namespace ombrel::tools {

struct LayeringViolation {
  std::string file;     // '/'-separated, relative to the root
  int line = 0;         // 1-based line of the #include
  std::string include;  // the included path as written
  std::string rule;     // why it is not allowed

  bool operator==(const LayeringViolation&) const = default;
};

struct LayeringReport {
  size_t files = 0;  // C++ files read
  std::vector<LayeringViolation> violations;  // by file, then line; list entries that match nothing last
  size_t backEdges = 0;  // allowed back edges met
};

class LayeringCheck {
 public:
  // Checks the tree below root; a root that is not a folder, or a layer or
  // back-edge list that does not parse, throws std::runtime_error.
  static LayeringReport Run(const std::string& root);
  // Whether the header (relative to root) is engine-internal by the rules above.
  static bool IsEngineInternal(const std::string& root, const std::string& header);
};

}  // namespace ombrel::tools
