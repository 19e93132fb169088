// The update half of the start-up manager: discards downloaded data older than
// the packaged data, checks the client version against the content server
// (a different one forces a store update), gathers the changed files of every
// data version published since the local one, asks for confirmation, hands
// them to the download manager and then continues with game initialisation.
// Every failure ends in OnDecompressFailed (UpdateError on the bus).
#include <ctime>
#include <limits>
#include <sys/types.h>
#include <nlohmann/json.hpp>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/settings/GlobalVariables.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/Main.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Parse.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/web/WebRequest.h"
#include "lua_host/AppConst.h"
#include "net/CommonSDKManager.h"
#include "resources/AssetLoader.h"
#include "resources/DownloadManager.h"
#include "resources/Q7QFileUtil.h"
#include "resources/VersionManager.h"
#include "ui/CheckVersionView.h"
#include "ui/PopView.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Utils::AppConst;
using OmbrelClient::Utils::Q7QFileUtil;
using Handler = OmbrelClient::Message::MobaMessageFunc;

namespace {

// The largest size a file can have here: the largest file offset.
constexpr int64_t kMaxFileSize = std::numeric_limits<off_t>::max();

constexpr const char* kStoreUpdateText = "当前游戏版本有更新，请到游戏商店更新";

// The local time as 14 digits, appended to version-file requests so that no cache answers.
std::string TimeStamp() {
  // localtime_r fills the caller's own tm, so no shared static buffer is involved. The 16 bytes
  // hold the 14 digits and the terminating zero.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

// Empty pieces are kept: "1.2." gives "1", "2" and "", and an empty text gives one empty piece, so
// the result has at least one element.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t begin = 0;
  for (;;) {
    size_t end = text.find(separator, begin);
    out.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) return out;
    begin = end + 1;
  }
}

std::shared_ptr<engine::WebRequest> Get(const std::string& url) { return engine::WebRequest::Get(url); }

// Turns the request into the base pointer that a routine can yield on. The caller keeps its own
// pointer, which it needs afterwards to read error() and text().
engine::WaitInstruction Wait(const std::shared_ptr<engine::WebRequest>& request) {
  return std::static_pointer_cast<engine::AsyncOperation>(request);
}

// A JSON object from a version file's text: line breaks removed, trimmed.
nlohmann::ordered_json ParseList(const std::string& text, const std::string& source) {
  // With exceptions switched off the parser returns a discarded value for broken text. That case
  // and a valid non-object such as [1] both become a FormatException, the one type the callers
  // catch.
  auto parsed = nlohmann::ordered_json::parse(VersionManager::CleanVersion(text), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) throw engine::FormatException(source + " is no JSON object");
  return parsed;
}

const char* ModeName(UpdateMode mode) {
  switch (mode) {
    case UpdateMode::None: return "None";
    case UpdateMode::Local: return "Local";
    case UpdateMode::Web: return "Web";
    case UpdateMode::Script: return "Script";
  }
  // Reached only for a value outside the four enumerators.
  return "None";
}

}  // namespace

engine::Ref<OmbrelClient::Framework::DownloadManager> AppInitManager::DownloadManager() {
  // Looked up on first use, and again whenever the stored reference tests false.
  if (!m_DownloadMgr) m_DownloadMgr = facade().GetManager<OmbrelClient::Framework::DownloadManager>();
  return m_DownloadMgr;
}

// ---- version texts ----

int32_t AppInitManager::GetDataVersionNo(const std::string& text) {
  // The suffix is cut before splitting, so dots inside it cannot shift the pieces: "1.0.12_b.3"
  // becomes "1.0.12" and gives 12. Without an underscore find returns npos and substr keeps the
  // whole text. An empty text has one piece and gives -1.
  const auto pieces = Split(text.substr(0, text.find('_')), '.');
  if (pieces.size() < 3) return -1;
  return engine::ParseInt32(pieces[2]);
}

std::string AppInitManager::GetDataVersionPrefix(const std::string& text) {
  // The suffix need not be cut here, because only the two pieces before the second dot are used:
  // "1.2.7_b" gives "1.2.".
  const auto pieces = Split(text, '.');
  if (pieces.size() < 3) return "";
  return pieces[0] + "." + pieces[1] + ".";
}

bool AppInitManager::CheckVersionUpdate(const std::string& first, const std::string& second) {
  // Only the third piece decides: "1.2.5" against "1.2.8" is true, equal numbers are false. An
  // empty second text counts as -1 and so is not newer than a version numbered 0 or above. A third
  // piece that is no number throws through to the caller.
  const int32_t a = GetDataVersionNo(first), b = GetDataVersionNo(second);
  engine::Debug::Log("CheckVersionUpdate : " + std::to_string(b) + ">" + std::to_string(a));
  return b > a;
}

std::vector<std::string> AppInitManager::GetUpdateList(const std::string& newest, const std::string& local) {
  std::vector<std::string> out;
  const int32_t to = GetDataVersionNo(newest);
  const std::string prefix = GetDataVersionPrefix(newest);
  // Local "1.2.4" and newest "1.2.7" give "1.2.5", "1.2.6" and "1.2.7", oldest first; a local
  // number at or above the newest gives nothing. The names take their prefix from the newest
  // version and carry no suffix. The 64-bit counter lets the loop end even when the newest number
  // is the largest int32_t, where a 32-bit one would overflow.
  for (int64_t k = static_cast<int64_t>(GetDataVersionNo(local)) + 1; k <= to; ++k)
    out.push_back(prefix + std::to_string(k));
  return out;
}

std::string AppInitManager::GetPlatformUrl() {
  // WebUrl is joined without a separator, so it has to end in a slash itself. The result gets no
  // slash here; callers add their own before a file name.
  return Main::WebUrl() + "assetbundles" + "/android" + Main::PackageType() + "/" + AppConst::groupBase();
}

std::vector<std::string> AppInitManager::GetWebUrl() {
  // In every other mode the list is empty, which CheckUpdate_Coroutinue treats as nothing to
  // update.
  if (Main::useUpdateMode() == UpdateMode::Web) return {GetPlatformUrl()};
  return {};
}

bool AppInitManager::CheckDataVersionExist() {
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  // Both files must be there: CheckInOutVersion_Coroutine reads data_version.txt on the strength
  // of this answer without testing for it again.
  return engine::FileSystem::DirectoryExists(folder) && engine::FileSystem::Exists(folder + "files.txt") &&
         engine::FileSystem::Exists(folder + "data_version.txt");
}

// ---- step 1: older downloaded data ----

engine::Routine AppInitManager::CheckInOutVersion_Coroutine() {
  // Without bundles there is no data to compare, so the version and update steps are skipped and
  // start-up goes straight to its final step.
  if (!Main::useBundle()) {
    StartCoroutine(OnCheckFinished());
    co_return;
  }
  if (auto screen = CheckVersionView::Instance()) screen->OpenView({});
  // Gives up control until the end of the frame, so the view just opened is not held behind the
  // file read that follows.
  co_yield engine::WaitForEndOfFrame{};
  if (CheckDataVersionExist()) {
    const std::string downloaded = engine::FileSystem::ReadAllText(Q7QFileUtil::BundleDataPathNew() + "data_version.txt");
    auto request = Get(Q7QFileUtil::WWWBundleContentPathNew() + "data_version.txt");
    co_yield Wait(request);
    // A failed read counts as an empty version, which compares as -1. Downloaded data with an
    // ordinary number is then kept rather than deleted.
    const std::string packaged = request->error().empty() ? request->text() : std::string();
    request->Dispose();
    bool needDel = false;
    try {
      // The downloaded version goes first, so true means the package is newer: downloaded "1.0.5"
      // and packaged "1.0.8" deletes, equal numbers keep the data.
      needDel = CheckVersionUpdate(downloaded, packaged);
    } catch (const engine::FormatException& e) {
      ClientLogger::Error(std::string("CheckInOutVersion: ") + e.what());
      OnDecompressFailed("data_version.txt");
      // OnDecompressFailed stops the manager's routines but returns normally to this body, so the
      // explicit co_return is what keeps the steps below from running. The same pair ends each
      // failure branch in the routines that follow.
      co_return;
    }
    engine::Debug::Log("dataVersion data : " + downloaded);
    engine::Debug::Log("dataVersion content : " + packaged);
    engine::Debug::Log(std::string("needDel : ") + (needDel ? "True" : "False"));
    if (needDel) OnDelOutResource();
  }
  // Comes after the deletion, so the main bundle is not created while outdated files are still in
  // the data folder.
  OmbrelClient::Resource::AssetLoader::Instance()->CreateMainBundle();
  StartCheckVersion();
}

void AppInitManager::OnDelOutResource() {
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  if (!engine::FileSystem::DirectoryExists(folder)) return;
  // This also removes files.txt and data_version.txt, so CheckDataVersionExist is false afterwards
  // and the update check falls back to the packaged file list.
  for (const auto& file : engine::FileSystem::GetFiles(folder)) engine::FileSystem::Delete(file);
}

void AppInitManager::StartCheckVersion() {
  engine::Debug::Log("====>>StartCheckVersion");
  GameMessageManager::SendMsg(GameMessageType::StartCheckVersion, {});
  CheckVersion();
}

void AppInitManager::CheckVersion() {
  // The callback may run after this manager is gone. It therefore holds a Ref and tests it before
  // use instead of capturing the bare pointer.
  engine::Ref<AppInitManager> self(this);
  VersionManager::ReadVersion([self](const std::string& client, const std::string& data) {
    engine::Debug::Log("ReadVersion clientVersion : " + client);
    engine::Debug::Log("ReadVersion dataVersion : " + data);
    // The coroutine takes both strings by value, so its frame owns copies that stay valid across
    // its waits, after the callback's references have ended.
    if (self) self->StartCoroutine(self->CheckVersion_Coroutine(client, data));
  });
}

// ---- step 2: client version ----

engine::Routine AppInitManager::CheckVersion_Coroutine(std::string clientVersion, std::string) {
  // The second parameter is left unnamed because this step compares client versions only; the data
  // check asks VersionManager for the local data version itself.
  bool mustUpdate = false;
  std::string serverVersion;
  const UpdateMode mode = Main::useUpdateMode();
  // The other modes ask no server: mustUpdate stays false and control goes straight to the
  // resource step.
  if (mode == UpdateMode::Web || mode == UpdateMode::Script) {
    // A packaged version that could not be read is no version: it must not
    // differ from the published one and send the player to the store.
    if (clientVersion.empty()) {
      ClientLogger::Error("CheckVersion Failed : the packaged client_version.txt could not be read");
      OnDecompressFailed("client_version.txt");
      co_return;
    }
    const std::string url = GetPlatformUrl() + "/client_version.txt?v=" + TimeStamp();
    engine::Debug::Log("检查大版本 : " + url);
    auto request = Get(url);
    co_yield Wait(request);
    if (!request->error().empty()) {
      ClientLogger::Error("CheckVersion Failed : " + url);
      ClientLogger::Error("CheckVersion Failed : " + request->error());
      OnDecompressFailed("client_version.txt");
      co_return;
    }
    serverVersion = VersionManager::CleanVersion(request->text());
    request->Dispose();
    engine::Debug::Log("remoteVersion : " + serverVersion + " " + std::to_string(serverVersion.size()));
    engine::Debug::Log("localVersion : " + clientVersion + " " + std::to_string(clientVersion.size()));
    // A plain text comparison with no ordering: "1.3" on the server against a local "1.4" forces
    // an update just as "1.5" does. The server text is cleaned first, so a trailing line break
    // does not count as a difference.
    mustUpdate = serverVersion != clientVersion;
  }
  if (mustUpdate) {
    HasUpdateUrl = false;
    // Called with false, this only looks for a store address and records the result in
    // HasUpdateUrl. If there is none, it has already shown its own popup, so nothing more is shown
    // here.
    co_yield GetDownLoadPackage(false);
    if (HasUpdateUrl) {
      if (auto pop = PopView::Instance())
        pop->ShowOneButton("当前版本 : " + clientVersion + "\n 需要更新版本 : " + serverVersion, "确定",
                           PopView::Callback::bind<&AppInitManager::OnClickConfirm>(this));
      OnDelOutResource();
    }
    // The start-up chain stops here on purpose of the mismatch: no data check or game
    // initialisation follows, and only the popup's button leads on.
    co_return;
  }
  // Yielding the routine, rather than starting it separately, keeps this one waiting until the
  // resource step has ended.
  co_yield OnUpdateResource_Coroutine();
}

// ---- step 3: forced store update ----

engine::Routine AppInitManager::GetDownLoadPackage(bool openAddress) {
  // Serves two calls: the version check passes false to learn whether an address exists, and the
  // confirm button passes true to open it. The list is requested anew each time.
  const std::string folder = Main::WebUrl() + "serverlist/" + AppConst::groupBase();
  auto request = Get(folder + "/forceupdate.txt");
  co_yield Wait(request);
  // Cleared after the wait, so each exit that finds no address leaves it false, whatever an
  // earlier call had set.
  HasUpdateUrl = false;
  // Without a store address the player is told to update from the store and quits.
  auto toStore = [this] {
    if (auto pop = PopView::Instance())
      pop->ShowOneButton(kStoreUpdateText, "确定", PopView::Callback::bind<&AppInitManager::OnClickCancel>(this));
  };
  if (!request->error().empty()) {
    engine::Debug::LogError(folder + "下载文件强更列表，错误: " + request->error());
    toStore();
    co_return;
  }
  try {
    const auto list = ParseList(request->text(), folder + "/forceupdate.txt");
    // The list is an object keyed by channel ID; a channel that is not in it gets the store popup.
    auto entry = list.find(CommonSDKManager::GetChannelID());
    if (entry != list.end()) {
      // A string is taken as its bare content, because dump() would wrap the address in quotation
      // marks. Any other kind of value is passed on as its JSON text.
      if (openAddress) engine::Application::OpenURL(entry->is_string() ? entry->get<std::string>() : entry->dump());
      HasUpdateUrl = true;
    } else {
      toStore();
    }
  } catch (const engine::FormatException& e) {
    toStore();
    engine::Debug::LogError(folder + "解析强更列表，错误: " + e.what());
  }
}

// If this second request fails or no longer lists the channel, GetDownLoadPackage replaces the
// address with its store popup.
void AppInitManager::OnClickConfirm() { StartCoroutine(GetDownLoadPackage(true)); }

void AppInitManager::OnClickCancel() {
  if (auto pop = PopView::Instance()) pop->CloseView();
  GlobalVariables::isExit() = false;
  engine::Application::Quit();
}

// ---- step 4 and 5: the data check ----

engine::Routine AppInitManager::OnUpdateResource_Coroutine() {
  const UpdateMode mode = Main::useUpdateMode();
  engine::Debug::Log(std::string("Main.useUpdateMode : ") + ModeName(mode));
  // Only Web mode compares file lists. Script mode has had its client version checked by now, but
  // goes on to the final step like None and Local.
  if (mode == UpdateMode::Web) {
    co_yield CheckUpdate_Coroutinue();
    co_return;
  }
  GameMessageManager::SendMsg(GameMessageType::CheckVersionFinished, {});
  StartCoroutine(OnCheckFinished());
}

engine::Routine AppInitManager::CheckUpdate_Coroutinue() {
  // One stamp serves all version and list requests of this run.
  const std::string stamp = TimeStamp();
  // The list is a member and outlives the run; entries left from an earlier check would otherwise
  // be downloaded again.
  requestDownloadList.clear();
  DownloadList candidates;
  std::vector<std::string> bases = GetWebUrl();
  std::vector<std::string> folders;
  if (!bases.empty()) {
    std::string newest;
    for (const auto& base : bases) {
      auto request = Get(base + "/data_version.txt?v=" + stamp);
      co_yield Wait(request);
      if (!request->error().empty()) {
        OnDecompressFailed("data_version.txt");
        co_return;
      }
      // With several bases the last answer wins, which matches the use of bases.back() for the
      // folders below. GetWebUrl currently gives at most one.
      newest = request->text();
      request->Dispose();
    }
    const std::string local = VersionManager::GetDataVersion();
    engine::Debug::Log(local + "  localDataVersionTxt ");
    std::vector<std::string> versions;
    try {
      versions = GetUpdateList(VersionManager::CleanVersion(newest), local);
    } catch (const engine::FormatException& e) {
      ClientLogger::Error("CheckUpdate: the data version " + newest + " does not parse: " + e.what());
      OnDecompressFailed("data_version.txt");
      co_return;
    }
    for (const auto& v : versions) folders.push_back(bases.back() + "/" + v);
  }
  // Empty when there is no base or when the local number has reached the newest. The cleared list
  // then leads OnCheckDownloadFilesFinished directly to the final step.
  if (folders.empty()) {
    engine::Debug::Log("检查数据版本 : 没有更新!");
    OnCheckDownloadFilesFinished(requestDownloadList);
    co_return;
  }
  for (const auto& folder : folders) {
    const std::string versionUrl = folder + "/data_version.txt?v=" + stamp;
    engine::Debug::Log("检查数据版本 : " + versionUrl);
    auto versionRequest = Get(versionUrl);
    co_yield Wait(versionRequest);
    if (!versionRequest->error().empty()) {
      engine::Debug::Log("下载文件失败，错误: " + versionRequest->error());
      OnDecompressFailed("data_version.txt");
      co_return;
    }
    const std::string folderVersion = versionRequest->text();
    versionRequest->Dispose();
    bool newer = false;
    try {
      // Each folder must also state a version newer than the local one in its own
      // data_version.txt; otherwise its file list is skipped, not treated as an error.
      newer = CheckVersionUpdate(VersionManager::GetDataVersion(), VersionManager::CleanVersion(folderVersion));
    } catch (const engine::FormatException& e) {
      ClientLogger::Error("CheckUpdate: the data version of " + folder + " does not parse: " + e.what());
      OnDecompressFailed("data_version.txt");
      co_return;
    }
    if (!newer) continue;
    const std::string listUrl = folder + "/files.txt?v=" + stamp;
    engine::Debug::Log("OnUpdateResource---->>>" + listUrl);
    auto listRequest = Get(listUrl);
    co_yield Wait(listRequest);
    if (!listRequest->error().empty()) {
      engine::Debug::Log("下载文件失败，错误: " + listRequest->error());
      OnDecompressFailed("files.txt");
      co_return;
    }
    const std::string listText = listRequest->text();
    listRequest->Dispose();
    co_yield engine::WaitForEndOfFrame{};
    // Holds the text as received, not cleaned, from the latest folder that counted as newer: after
    // folders 5, 6 and 7 it is the text of 7. It is set before the list is parsed, so it can be
    // filled although the check then fails.
    newDataVersion = folderVersion;
    DownloadList files;
    try {
      files = CheckDownloadFiles(folder, listText);
    } catch (const engine::FormatException& e) {
      ClientLogger::Error("CheckUpdate: the file list of " + folder + " cannot be used: " + e.what());
      OnDecompressFailed("files.txt");
      co_return;
    }
    // The folders run from oldest to newest and share one list keyed by path, so their order
    // matters for a file that several versions changed.
    for (const auto& [path, info] : files) candidates.Set(path, info);
  }

  // The local list: the data folder's, or the packaged one.
  const std::string dataList = Q7QFileUtil::BundleDataPathNew() + "files.txt";
  std::string localText;
  // The data folder's list takes precedence, since it describes what was downloaded; the packaged
  // list is the starting point when there is none.
  if (engine::FileSystem::Exists(dataList)) {
    localText = engine::FileSystem::ReadAllText(dataList);
  } else {
    const std::string packaged = Q7QFileUtil::WWWBundleContentPathNew() + "files.txt";
    auto request = Get(packaged);
    co_yield Wait(request);
    if (!request->error().empty()) {
      engine::Debug::Log(packaged + "下载文件bundle，错误: " + request->error());
      OnDecompressFailed("files.txt");
      co_return;
    }
    localText = request->text();
    request->Dispose();
  }
  // An unreadable local list records nothing: every candidate is fetched, and
  // the first accepted file writes the list anew.
  nlohmann::ordered_json localFiles = nlohmann::ordered_json::object();
  // Unlike the server's lists, a broken local one does not end the start-up: localFiles stays an
  // empty object and the comparison below finds no match.
  try {
    localFiles = ParseList(localText, "the local files.txt");
  } catch (const engine::FormatException& e) {
    ClientLogger::Warn(std::string(e.what()) + "; every listed file is fetched");
  }
  engine::Debug::Log("localFiles : " + std::to_string(localFiles.size()));
  for (const auto& [path, info] : candidates) {
    auto entry = localFiles.find(path);
    // A file is skipped only if it exists at its place in the data folder and the local list
    // records the same md5. The hash is compared as listed, not computed from the file. The order
    // of the tests matters: the iterator is checked before it is used, and contains() comes before
    // operator[], which would add a missing key to a non-const object.
    const bool same = engine::FileSystem::Exists(info.local_path) && entry != localFiles.end() &&
                      entry->is_object() && entry->contains("md5") && (*entry)["md5"].is_string() &&
                      (*entry)["md5"].get<std::string>() == info.md5;
    if (!same) requestDownloadList.Set(path, info);
  }
  OnCheckDownloadFilesFinished(requestDownloadList);
}

DownloadList AppInitManager::CheckDownloadFiles(const std::string& versionFolder,
                                                const std::optional<std::string>& text) {
  DownloadList result;
  // No text at all is an empty list, whereas an empty text is no JSON object and throws.
  if (!text) {
    engine::Debug::Log("remoteFilesText:");
    return result;
  }
  const auto list = ParseList(*text, versionFolder + "/files.txt");
  engine::Debug::Log("remoteFiles : " + std::to_string(list.size()));
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  for (const auto& [path, value] : list.items()) {
    if (!value.is_object() || !value.contains("md5") || !value["md5"].is_string())
      throw engine::FormatException("the entry " + path + " has no \"md5\" text");
    const std::string md5 = value["md5"].get<std::string>();
    int64_t size = 0;
    if (value.contains("size")) {
      const auto& member = value["size"];
      // Integers only: 3.0 is refused, and a missing size stays 0. The parser stores non-negative
      // integers as unsigned and negative ones as signed, so each kind has its own limit below:
      // 9223372036854775808 fails the upper one and -1 the lower. Reading the former as int64_t
      // first would lose its true value.
      if (!member.is_number_integer()) throw engine::FormatException("the entry " + path + " has no integer size");
      // A size no file can have: below 0, or beyond what a file offset holds.
      if (member.is_number_unsigned() ? member.get<uint64_t>() > static_cast<uint64_t>(kMaxFileSize)
                                      : member.get<int64_t>() < 0)
        throw engine::FormatException("the entry " + path + " has the size " + member.dump() +
                                      ", which no file can have");
      size = member.get<int64_t>();
    }
    // The key names a file below the data folder; anything else is refused.
    bool climbs = false;
    // Only a whole segment equal to ".." counts, so "a..b/c" passes. Once set, the flag stays set
    // for the rest of the path.
    for (const auto& segment : Split(Q7QFileUtil::NormalizePath(path), '/')) climbs = climbs || segment == "..";
    auto local = climbs ? std::nullopt : Q7QFileUtil::JoinBelow(folder, path);
    if (!local) throw engine::FormatException("the entry " + path + " names a file outside the data folder");
    // The remote name carries the hash: path "ui/a.ab" with md5 "9f" in folder ".../1.2.7" is
    // fetched from ".../1.2.7/ui/a.ab.9f", while the local file keeps the plain path.
    result.Set(path, DownloadInfo(path, md5, size, versionFolder + "/" + path + "." + md5,
                                  VersionManager::CleanVersion(*local)));
  }
  return result;
}

// ---- step 7 and 8: confirmation and download ----

void AppInitManager::OnCheckDownloadFilesFinished(const DownloadList& list) {
  if (list.empty()) {
    StartCoroutine(OnCheckFinished());
    return;
  }
  // Each size is at most kMaxFileSize; a total beyond it stays at it.
  int64_t total = 0;
  // The builtin stores the wrapped sum even when it reports an overflow, so the total has to be
  // set again at once.
  for (const auto& [path, info] : list)
    if (__builtin_add_overflow(total, info.size, &total)) total = kMaxFileSize;
  engine::Debug::Log("共需要下载" + std::to_string(list.size()) + "个文件, 占用" + std::to_string(total));
  // The payload is the total size, then the file count: files of 300 and 500 bytes send 800 and 2.
  // The list itself stays in requestDownloadList, and nothing is fetched until
  // OnGetMsg_StartDownload handles the answering message.
  GameMessageManager::SendMsg(
      GameMessageType::RequestDownload,
      engine::Variant(engine::VariantArray{engine::Variant(total), engine::Variant(static_cast<int32_t>(list.size()))}));
}

void AppInitManager::StartDownload(const DownloadList& list, std::function<void()> finish) {
  DownloadManager()->StartDownload(list, std::move(finish));
}

void AppInitManager::OnGetMsg_StartDownload(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  // Answers one request only: with the listener gone, a repeated StartDownload message cannot
  // start the same list twice.
  GameMessageManager::RemoveListener(GameMessageType::StartDownload,
                                     Handler::bind<&AppInitManager::OnGetMsg_StartDownload>(this));
  // Added before the download starts, so an error reported during the call itself is heard too.
  GameMessageManager::AddListener(GameMessageType::DownloadError,
                                  Handler::bind<&AppInitManager::OnGetMsg_DownloadError>(this));
  engine::Ref<AppInitManager> self(this);
  StartDownload(requestDownloadList, [self] {
    if (!self) return;
    // The run is over, so a later DownloadError from other downloads must not be recorded as a
    // start-up failure.
    GameMessageManager::RemoveListener(GameMessageType::DownloadError,
                                       Handler::bind<&AppInitManager::OnGetMsg_DownloadError>(self.get()));
    self->OnUpdateFinished();
  });
}

// A failed file ends the update's download run: a start-up failure.
void AppInitManager::OnGetMsg_DownloadError(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  // The first error is enough; removing the listener keeps later ones from being handled here.
  // This handler only records the failure and leaves the step routines alone.
  GameMessageManager::RemoveListener(GameMessageType::DownloadError,
                                     Handler::bind<&AppInitManager::OnGetMsg_DownloadError>(this));
  StartUpFailure() = "the update's download failed";
}

// Joins the same final step that is taken when there was nothing to download.
void AppInitManager::OnUpdateFinished() { StartCoroutine(OnCheckFinished()); }

void AppInitManager::OnDecompressFailed(const std::string& file) {
  ClientLogger::Error("====>> OnDecompressFailed : " + file);
  // Recorded before the message goes out, so a listener that reads StartUpFailure while handling
  // UpdateError finds the reason.
  StartUpFailure() = "the update check failed: " + file;
  GameMessageManager::SendMsg(GameMessageType::UpdateError, {});
  StopAllCoroutines();
}

// Takes the same exit as OnDecompressFailed, in the same order, but records a failed update
// instead of a failed check.
void AppInitManager::OnUpdateFailed(const std::string& file) {
  engine::Debug::Log("====>> OnUpdateFailed : " + file);
  StartUpFailure() = "the update failed: " + file;
  GameMessageManager::SendMsg(GameMessageType::UpdateError, {});
  StopAllCoroutines();
}

}  // namespace OmbrelClient::Framework
