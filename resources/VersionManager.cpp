/*
 * Reads the two version texts through a chain of coroutines, keeps them in cleaned form on the
 * component, and writes downloaded version data to disk. The static operations reach the component
 * through the current client's Instance. SaveDataVersion and LoadWWW meet in the data folder: a
 * file saved by the first is what the second prefers on its next run.
 */
#include "resources/VersionManager.h"

#include <memory>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/web/WebRequest.h"
#include "resources/Q7QFileUtil.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Utils::Q7QFileUtil;

namespace {

constexpr const char* kClientVersionFile = "client_version.txt";
// Shared by SaveDataVersion, which writes this name, and LoadWWW, which looks for it; the two must
// keep using the same one.
constexpr const char* kDataVersionFile = "data_version.txt";

struct VersionManagerStatics : OmbrelClient::ClientContext::Part {
  engine::Ref<VersionManager> Instance;
};

// Compares against fixed ASCII characters, so the result depends neither on the locale nor on the
// sign of char.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

VersionManager& Current() {
  if (!VersionManager::Instance()) throw engine::InvalidOperationException("VersionManager: no instance");
  return *VersionManager::Instance();
}

// One file through the web loader: its text, or nothing (logged) when it cannot be read.
engine::Routine ReadText(std::string url, std::optional<std::string>* out) {
  // The url is taken by value so that the coroutine owns its text while suspended; out points into
  // the frame of LoadWWW, which waits for this routine to finish.
  auto request = engine::WebRequest::Get(url);
  co_yield std::static_pointer_cast<engine::AsyncOperation>(request);
  if (request->error().empty()) {
    *out = request->text();
  } else {
    ClientLogger::Error("ReadVersion: cannot read " + url + " : " + request->error());
  }
  request->Dispose();
}

}  // namespace

engine::Ref<VersionManager>& VersionManager::Instance() {
  return OmbrelClient::ClientContext::Of<VersionManagerStatics>().Instance;
}

void VersionManager::OnDestroy() {
  // Clears Instance only while it still refers to this component; if another has woken since and
  // taken its place, that one stays registered.
  if (Instance().get() == this) Instance() = engine::Ref<VersionManager>();
}

// Trims both ends first, then drops line breaks left in the middle: " 1.2\r\n.3 \n" gives "1.2.3".
// Inner spaces and tabs stay, and a text of white space alone gives an empty string.
std::string VersionManager::CleanVersion(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  std::string out;
  out.reserve(end - begin);
  for (size_t i = begin; i < end; ++i)
    if (text[i] != '\r' && text[i] != '\n') out += text[i];
  return out;
}

void VersionManager::ReadVersion(VersionCallback callback) { Current().LoadVersion(std::move(callback)); }

void VersionManager::LoadVersion(VersionCallback callback) {
  try {
    // The try block covers starting the coroutine; a file that cannot be read is reported by
    // ReadText instead.
    StartCoroutine(LoadWWW(std::move(callback)));
  } catch (const std::exception& e) {
    ClientLogger::Error(std::string("GetVersion Error : ") + e.what());
  }
}

std::string VersionManager::GetClientVersion() { return Current().clientVersion; }
std::string VersionManager::GetDataVersion() { return Current().dataVersion; }
std::string VersionManager::GetVersionString() { return Current().versionString; }

void VersionManager::SetVersion(const std::optional<std::string>& client, const std::optional<std::string>& data) {
  // A missing value keeps the old version, whereas a present but blank one replaces it with an
  // empty string.
  if (client) clientVersion = CleanVersion(*client);
  if (data) dataVersion = CleanVersion(*data);
  ClientLogger::Info("clientVersion : " + clientVersion);
  ClientLogger::Info("dataVersion : " + dataVersion);
}

void VersionManager::SaveDataToOutFile(const std::string& text, const std::string& fileName) {
  if (text.empty()) return;
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  // Lua scripts name the file too: it stays inside the data bundle folder.
  const auto path = Q7QFileUtil::JoinBelow(folder, fileName);
  // Checked before the folder is created, so a refused name leaves the disk untouched.
  if (!path) throw engine::ArgumentException("SaveDataToOutFile: " + fileName + " leaves the data folder");
  if (!engine::FileSystem::DirectoryExists(folder)) engine::FileSystem::CreateDirectory(folder);
  engine::FileSystem::WriteAllText(*path, text);
}

void VersionManager::SaveDataVersion(const std::string& text) {
  if (text.empty()) return;
  // The file is written first: if that throws, the version in memory keeps its old value.
  SaveDataToOutFile(text, kDataVersionFile);
  Current().dataVersion = CleanVersion(text);
}

void VersionManager::SavaBundleFiles(const std::string& text) { SaveDataToOutFile(text, "files.txt"); }

engine::Routine VersionManager::LoadWWW(VersionCallback callback) {
  std::optional<std::string> client, data;
  // The addresses are named first: a temporary inside a co_yield expression
  // is destroyed twice by this compiler.
  std::string clientUrl = Q7QFileUtil::WWWBundleContentPathNew() + kClientVersionFile;
  co_yield ReadText(clientUrl, &client);
  // Tests the plain file path, while the read below uses the matching web address of the same
  // folder.
  const bool downloaded = engine::FileSystem::Exists(Q7QFileUtil::BundleDataPathNew() + kDataVersionFile);
  std::string dataUrl =
      (downloaded ? Q7QFileUtil::WWWBundleDataPathNew() : Q7QFileUtil::WWWBundleContentPathNew()) + kDataVersionFile;
  co_yield ReadText(dataUrl, &data);
  SetVersion(client, data);
  // Tests client rather than clientVersion, since after a failed read the member still holds the
  // earlier version.
  if (callback) callback(client ? clientVersion : std::string(), dataVersion);
}

}  // namespace OmbrelClient::Framework
