// The download manager on a started client against a loopback content
// server: the run's messages, the checks of each file and its record.
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/bus/NotiConst.h"
#include "core/startup/StartUpWorld_test.h"
#include "core/tasks/ThreadManager.h"
#include "engine/net/Md5.h"
#include "engine/platform/FileSystem.h"
#include "resources/DownloadManager.h"
#include "resources/Q7QFileUtil.h"

namespace OmbrelClient::Framework::test {
namespace {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;
using OmbrelClient::Utils::Q7QFileUtil;
using json = nlohmann::ordered_json;

class DownloadManagerTest : public StartUpWorld {
 protected:
  void SetUp() override {
    StartUpWorld::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
    for (int32_t id : {GameMessageType::UpdateDownloadProgress, GameMessageType::DownloadFinished,
                       GameMessageType::DownloadError})
      GameMessageManager::AddListener(id, record);
    manager = AppFacade::Instance().GetManager<DownloadManager>();
    ASSERT_TRUE(manager);
  }

  // A file served at /files/<key>, listed with its digest text and size.
  DownloadInfo Publish(const std::string& key, const std::string& body, std::string md5 = "") {
    if (md5.empty()) md5 = engine::ToHexText(engine::Md5(body), false);
    peer.Serve("/files/" + key, body);
    return DownloadInfo(key, md5, static_cast<int64_t>(body.size()), peer.url() + "files/" + key,
                        Q7QFileUtil::BundleDataPathNew() + key);
  }
  // Runs the list; true when the finish callback ran.
  bool Run(const DownloadList& list) {
    bool finished = false;
    manager->StartDownload(list, [&] { finished = true; });
    EXPECT_TRUE(RunUntil([&] { return finished || Saw(GameMessageType::DownloadError); })) << world.log().Dump();
    world.RunFrames(2);
    return finished;
  }
  bool Saw(int32_t id) {
    for (auto& m : messages)
      if (m.first == id) return true;
    return false;
  }
  json LocalList() {
    return json::parse(engine::FileSystem::ReadAllText(Q7QFileUtil::BundleDataPathNew() + "files.txt"));
  }

  engine::Ref<DownloadManager> manager;
  std::vector<std::pair<int32_t, engine::Variant>> messages;
  MobaMessageFunc record = MobaMessageFunc([this](const std::shared_ptr<MobaMessage>& m) {
    messages.emplace_back(m->ID(), m->Param());
  });
};

TEST_F(DownloadManagerTest, AnEmptyListFinishesAfterOneFrameWithoutAJob) {
  bool finished = false;
  int64_t startedAt = world.loop().frameCount(), finishedAt = -1;
  manager->StartDownload(DownloadList(), [&] {
    finished = true;
    finishedAt = world.loop().frameCount();
  });
  EXPECT_FALSE(finished) << "the run waits for the end of the frame first";
  world.RunFrames(2);
  EXPECT_TRUE(finished);
  EXPECT_EQ(finishedAt, startedAt + 1) << "at the end of the next frame";
  EXPECT_EQ(ThreadManager::PendingEvents(), 0u);
  world.RunFrames(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, GameMessageType::DownloadFinished);
}

TEST_F(DownloadManagerTest, DigestsAreComparedWithoutRegardToCaseAndOldFilesAreDeletedBeforeTheirDownload) {
  DownloadList list;
  const std::string body = "upper case digest";
  std::string upper = engine::ToHexText(engine::Md5(body), true);
  list.Set("a/upper.bin", Publish("a/upper.bin", body, upper));
  // A file already at the local path goes before its download, even when that fails.
  DownloadInfo missing("b/gone.bin", "00112233445566778899aabbccddeeff", 3, peer.url() + "files/none",
                       Q7QFileUtil::BundleDataPathNew() + "b/gone.bin");
  std::filesystem::create_directories(Q7QFileUtil::BundleDataPathNew() + "b");
  engine::FileSystem::WriteAllText(missing.local_path, "old");
  list.Set("b/gone.bin", missing);
  EXPECT_FALSE(Run(list));
  EXPECT_TRUE(manager->IsDownOK(list.Find("a/upper.bin")->local_path));
  EXPECT_FALSE(manager->IsDownError(list.Find("a/upper.bin")->local_path));
  EXPECT_TRUE(manager->IsDownError(missing.local_path));
  EXPECT_FALSE(engine::FileSystem::Exists(missing.local_path));
  EXPECT_EQ(LocalList()["a/upper.bin"]["md5"], upper) << "recorded as the list gives it";
  EXPECT_FALSE(LocalList().contains("b/gone.bin"));
}

TEST_F(DownloadManagerTest, ARecordKeepsTheOtherFieldsOfAnEntryThatExisted) {
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  std::filesystem::create_directories(folder);
  engine::FileSystem::WriteAllText(
      folder + "files.txt", R"({"x.bin": {"md5": "old", "size": 1, "note": "kept"}, "y.bin": {"md5": "y", "size": 2}})");
  DownloadList list;
  list.Set("x.bin", Publish("x.bin", "new content"));
  EXPECT_TRUE(Run(list));
  const json local = LocalList();
  EXPECT_EQ(local["x.bin"]["md5"], list.Find("x.bin")->md5);
  EXPECT_EQ(local["x.bin"]["size"], 11);
  EXPECT_EQ(local["x.bin"]["note"], "kept");
  EXPECT_FALSE(local["x.bin"].contains("name")) << "only entries the client adds get a name";
  EXPECT_EQ(local["y.bin"]["md5"], "y");
}

TEST_F(DownloadManagerTest, TheFirstFailedFileEndsTheRunWithoutTheRest) {
  DownloadList list;
  list.Set("1.bin", Publish("1.bin", "one"));
  DownloadInfo bad = Publish("2.bin", "two");
  bad.md5 = engine::ToHexText(engine::Md5("not two"), false);  // same size checks, other digest
  list.Set("2.bin", bad);
  list.Set("3.bin", Publish("3.bin", "three"));
  EXPECT_FALSE(Run(list));
  std::vector<float> progress;
  for (auto& m : messages)
    if (m.first == GameMessageType::UpdateDownloadProgress) progress.push_back(m.second.as<float>());
  EXPECT_EQ(progress, std::vector<float>{0.0f});
  EXPECT_TRUE(Saw(GameMessageType::DownloadError));
  EXPECT_FALSE(Saw(GameMessageType::DownloadFinished));
  EXPECT_FALSE(manager->IsDownOK(list.Find("3.bin")->local_path)) << "no further file";
  for (auto& r : peer.requests()) EXPECT_EQ(r.find("3.bin"), std::string::npos);
  EXPECT_TRUE(LocalList().contains("1.bin"));
  EXPECT_FALSE(LocalList().contains("2.bin"));
}

// A verified file, recorded with its MD5, is to be replaced by a body that
// fails its check: the body is removed, never put at the file's name, the
// record keeps the old MD5 (the next check finds the file missing and fetches
// it again), and the log names the file with the expected and found size and
// MD5. Nothing of the body stays in the data folder.
TEST_F(DownloadManagerTest, ABodyThatFailsItsCheckReplacesNothingAndIsLoggedWithWhatWasExpectedAndFound) {
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  const std::string verified = "verified old content";
  const std::string listed = "listed new content";
  struct Case {
    const char* name;
    std::string served;  // what the server sends instead of `listed`
  } cases[] = {
      {"other bytes of the listed size", std::string(listed.size(), 'x')},
      {"a longer body", listed + "!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "a");
    const std::string key = "a/file.bin";
    engine::FileSystem::WriteAllText(folder + key, verified);
    const std::string oldMd5 = engine::ToHexText(engine::Md5(verified), false);
    engine::FileSystem::WriteAllText(folder + "files.txt",
                                     json{{key, {{"md5", oldMd5}, {"size", verified.size()}}}}.dump());
    DownloadInfo info = Publish(key, c.served);
    info.md5 = engine::ToHexText(engine::Md5(listed), false);
    info.size = static_cast<int64_t>(listed.size());
    DownloadList list;
    list.Set(key, info);
    messages.clear();
    EXPECT_FALSE(Run(list));
    EXPECT_TRUE(Saw(GameMessageType::DownloadError));
    EXPECT_TRUE(manager->IsDownError(info.local_path));
    EXPECT_FALSE(engine::FileSystem::Exists(info.local_path)) << "no unverified bytes at the file's name";
    EXPECT_EQ(LocalList()[key]["md5"], oldMd5);
    std::vector<std::string> left;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder))
      if (e.is_regular_file()) left.push_back(std::filesystem::relative(e.path(), folder).generic_string());
    EXPECT_EQ(left, std::vector<std::string>{"files.txt"});
    EXPECT_TRUE(world.log().Contains("Download Rejected : " + info.local_path + " : expected size " +
                                     std::to_string(listed.size()) + " md5 " + info.md5 + ", found size " +
                                     std::to_string(c.served.size()) + " md5 " +
                                     engine::ToHexText(engine::Md5(c.served), false)))
        << world.log().Dump();
  }
}

// A file is checked by the digest the worker's notice carries, taken of the
// bytes as they arrived; a notice without one has the file read back.
TEST_F(DownloadManagerTest, TheCompletionCheckTakesTheNoticesDigestOrReadsTheFile) {
  const std::string body = "checked content";
  const std::string right = engine::ToHexText(engine::Md5(body), false);
  const std::string wrong = engine::ToHexText(engine::Md5("other content"), false);
  struct Case {
    const char* name;
    std::string onDisk;
    std::optional<std::string> digest;
    const char* outcome;
  } cases[] = {
      {"no digest, file as listed", body, std::nullopt, "success"},
      {"no digest, other bytes of the same size", std::string(body.size(), 'x'), std::nullopt, "error"},
      {"digest as listed", body, right, "success"},
      {"digest not as listed", body, wrong, "error"},
      {"digest as listed, wrong size", body + "!", right, "error"},
  };
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  std::filesystem::create_directories(folder);
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = "checked" + std::to_string(n++) + ".bin";
    const std::string path = folder + key;
    engine::FileSystem::WriteAllText(path, c.onDisk);
    manager->requestDownloadFiles.insert_or_assign(
        path, DownloadInfo(key, right, static_cast<int64_t>(body.size()), "http://unused/" + key, path));
    engine::VariantArray params{engine::Variant(path), engine::Variant("success")};
    if (c.digest) params.emplace_back(*c.digest);
    manager->OnThreadCompleted(NotiData(NotiConst::UPDATE_DOWNLOAD, engine::Variant(params)));
    EXPECT_FALSE(manager->IsDownOK(path)) << "checked on the main thread in a later frame";
    world.RunFrames(1);
    ASSERT_TRUE(manager->IsDownOK(path));
    EXPECT_EQ(manager->downloadFiles[path], c.outcome);
    EXPECT_EQ(LocalList().contains(key), std::string(c.outcome) == "success");
  }
}

// The list file is written over in place and kept parsed between records; a
// shorter list leaves nothing of the longer one behind, and a change that
// someone else made between two records is kept.
TEST_F(DownloadManagerTest, RecordsKeepTheListFileWholeAndCurrent) {
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  const std::string listFile = folder + "files.txt";
  std::filesystem::create_directories(folder);
  engine::FileSystem::WriteAllText(listFile, "{\"old.bin\": {\"md5\": \"m\", \"size\": 1}" + std::string(4000, ' ') + "}");
  manager->Wirte2File(folder + "a.bin", "aaaa", 4);
  EXPECT_EQ(LocalList().dump(), R"({"old.bin":{"md5":"m","size":1},"a.bin":{"name":"a.bin","md5":"aaaa","size":4}})");

  // Another writer changes the list (same length) between two records.
  std::string text = engine::FileSystem::ReadAllText(listFile);
  text.replace(text.find("\"m\""), 3, "\"n\"");
  engine::FileSystem::WriteAllText(listFile, text);
  manager->Wirte2File(folder + "b.bin", "bbbb", 5);
  const json local = LocalList();
  EXPECT_EQ(local["old.bin"]["md5"], "n") << "read again, not the list as this manager last wrote it";
  EXPECT_EQ(local["a.bin"]["md5"], "aaaa");
  EXPECT_EQ(local["b.bin"]["size"], 5);
}

// New keys are written as the list's new end; the file stays the list's one
// compact form from a foreign empty list on, through appends, a change in
// place and keys that need escaping.
TEST_F(DownloadManagerTest, NewKeysAppendedAtTheEndKeepTheListsCompactForm) {
  const std::string folder = Q7QFileUtil::BundleDataPathNew();
  const std::string listFile = folder + "files.txt";
  std::filesystem::create_directories(folder);
  engine::FileSystem::WriteAllText(listFile, "{ }\n");
  struct Step {
    const char* key;
    const char* md5;
    int64_t size;
  };
  const Step steps[] = {
      {"a.bin", "aaaa", 4},           {"dir/b \"q\".bin", "bbbb", 5}, {"a.bin", "cccc", 123456},
      {"\xc3\xa9t\xc3\xa9.bin", "dddd", 6}, {"tab\t.bin", "eeee", 7},
  };
  json expected = json::object();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    manager->Wirte2File(folder + step.key, step.md5, step.size);
    if (expected.contains(step.key)) {
      expected[step.key]["md5"] = step.md5;
      expected[step.key]["size"] = step.size;
    } else {
      expected[step.key] = json{{"name", step.key}, {"md5", step.md5}, {"size", step.size}};
    }
    EXPECT_EQ(engine::FileSystem::ReadAllText(listFile), expected.dump());
  }
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
