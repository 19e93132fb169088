/*
 * Collects assets in memory and turns them into a zip whose first member is the JSON index. Add
 * does the checking and records each asset in the index, the contents and the two sets of used
 * names. Build then only reads them, so ToBytes and Save can be called repeatedly, with further
 * Add calls between.
 */
#include "engine/assets/BundleWriter.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Utf16.h"
#include "engine/platform/ZipWriter.h"

namespace engine {

namespace {

// Walks the path part by part: "assets/../x" fails at its second part and "a//b" at the empty one.
bool PlainRelativePath(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.back() == '/' || p.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  for (;;) {
    size_t end = p.find('/', start);
    std::string_view part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Media that are compressed already gain nothing from deflate.
bool StoreUncompressed(BundleAssetKind kind) {
  return kind == BundleAssetKind::Texture2D || kind == BundleAssetKind::AudioClip;
}

}  // namespace

BundleWriter::BundleWriter(std::string bundleName) {
  if (!IsValidUtf8(bundleName)) throw ArgumentException("a bundle name must be UTF-8 text");
  index_.name = std::move(bundleName);
}

void BundleWriter::Add(std::string name, BundleAssetKind kind, std::string file, std::vector<uint8_t> bytes) {
  if (name.empty()) throw ArgumentException("an asset needs a name");
  // The index is JSON text: names that are not UTF-8 could not be written.
  if (!IsValidUtf8(name)) throw ArgumentException("the asset name \"" + name + "\" is not UTF-8 text");
  if (!IsValidUtf8(file)) throw ArgumentException("the member name \"" + file + "\" is not UTF-8 text");
  // The index's own member name is reserved, since Build writes that member itself.
  if (!PlainRelativePath(file) || file == BundleIndex::kMember)
    throw ArgumentException("\"" + file + "\" cannot be the member of asset \"" + name + "\"");
  const std::string bundle = "bundle \"" + index_.name + "\"";
  if (names_.count(name)) throw ArgumentException(bundle + " already has an asset named \"" + name + "\"");
  if (files_.count(file)) throw ArgumentException(bundle + " already has the member \"" + file + "\"");
  // The checks come before the first change, so a refused asset leaves the writer as it was. Both
  // sets take copies here, before the strings are moved into the index entry.
  names_.insert(name);
  files_.insert(file);
  index_.assets.push_back({std::move(name), kind, std::move(file)});
  // contents_[i] belongs to index_.assets[i]; Build pairs them by position, so both must grow
  // together.
  contents_.push_back(std::move(bytes));
}

void BundleWriter::AddText(std::string name, BundleAssetKind kind, std::string file, std::string_view text) {
  // The text's bytes are taken unchanged, with no terminator added.
  Add(std::move(name), kind, std::move(file), std::vector<uint8_t>(text.begin(), text.end()));
}

namespace {
ZipWriter Build(const BundleIndex& index, const std::vector<std::vector<uint8_t>>& contents) {
  ZipWriter zip;
  zip.AddText(std::string(BundleIndex::kMember), index.ToJson());
  for (size_t i = 0; i < index.assets.size(); ++i)
    zip.Add(index.assets[i].file, contents[i], !StoreUncompressed(index.assets[i].kind));
  return zip;
}
}  // namespace

std::vector<uint8_t> BundleWriter::ToBytes() const { return Build(index_, contents_).ToBytes(); }

void BundleWriter::Save(const std::string& path) const { Build(index_, contents_).Save(path); }

}  // namespace engine
