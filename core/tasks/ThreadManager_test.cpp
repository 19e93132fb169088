// The download worker against loopback peers: downloads and their notices,
// the failures that end in an "error" notice, and the class-level queue.
#include <condition_variable>
#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "core/bus/NotiConst.h"
#include "core/tasks/ThreadManager.h"
#include "engine/net/Md5.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/LoopbackSocket.h"
#include "engine/web/WebPeers_test.h"
#include "engine/web/WebSecurity.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Framework::test {
namespace {

using engine::test::PeerServer;

// The notices one callback received, from whatever thread.
struct Notices {
  // Guards all. Notices arrive on transfer threads, or on the worker's thread when a job could not
  // be started.
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<NotiData> all;

  ThreadManager::ThreadSyncEvent Callback() {
    // The callback points back at this object, which must stay alive for as long as notices can
    // still be sent to it.
    return [this](const NotiData& d) {
      std::lock_guard lock(mutex);
      all.push_back(d);
      // Notified with the lock held, so a waiting test cannot return and let go of this object
      // before the call is done.
      cv.notify_all();
    };
  }
  // The "UpdateDownload" notices, waiting up to 20 s for `count` of them.
  std::vector<NotiData> Ends(size_t count) {
    std::unique_lock lock(mutex);
    // Takes no lock itself: wait_for calls it with the mutex held, and the return below still
    // holds it.
    auto ends = [this] {
      std::vector<NotiData> out;
      for (auto& d : all)
        if (d.evName == NotiConst::UPDATE_DOWNLOAD) out.push_back(d);
      return out;
    };
    // A time-out is not reported here. The notices that did come are returned, so callers check
    // the size; a count of 0 returns at once.
    cv.wait_for(lock, std::chrono::seconds(20), [&] { return ends().size() >= count; });
    return ends();
  }
  // The "UpdateDownload" notices, waiting up to 20 s for one that reads `end`.
  std::vector<NotiData> EndsUntil(const std::string& end) {
    // The match only ends the wait: the result holds every end notice received so far, those of
    // other downloads included.
    std::unique_lock lock(mutex);
    auto has = [&] {
      return std::any_of(all.begin(), all.end(), [&](const NotiData& d) {
        return d.evName == NotiConst::UPDATE_DOWNLOAD && d.evParams.size() > 1 &&
               d.evParams[0].ToString() + " " + d.evParams[1].ToString() == end;
      });
    };
    cv.wait_for(lock, std::chrono::seconds(20), has);
    std::vector<NotiData> out;
    for (auto& d : all)
      if (d.evName == NotiConst::UPDATE_DOWNLOAD) out.push_back(d);
    return out;
  }
  // Does not wait, so call it once the download's end notice has arrived.
  std::vector<NotiData> Progress() {
    std::lock_guard lock(mutex);
    std::vector<NotiData> out;
    for (auto& d : all)
      if (d.evName == NotiConst::UPDATE_PROGRESS) out.push_back(d);
    return out;
  }
};

ThreadEvent Job(std::string key, engine::VariantArray params) {
  ThreadEvent ev;
  ev.Key = std::move(key);
  ev.evParams = std::move(params);
  return ev;
}

// The worker reads its parameters by position: the address first, then the local path.
ThreadEvent Download(const std::string& url, const std::string& path) {
  return Job(NotiConst::UPDATE_DOWNLOAD, {engine::Variant(url), engine::Variant(path)});
}

// Path and outcome as one text, such as "<path> success". The digest is left out, so tests that
// care about it look at evParams directly.
std::string End(const NotiData& d) { return d.evParams.at(0).ToString() + " " + d.evParams.at(1).ToString(); }

class ThreadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    peer.server().Get("/file", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/octet-stream");
    });
    peer.server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the response back until the test opens the gate, which keeps this download in
      // transfer while other jobs run.
      gate.Pass();
      res.set_content("late", "text/plain");
    });
    peer.Start();
  }
  void TearDown() override {
    // Also lets a held handler go when a test stopped early, since the server waits for its
    // handlers when it is destroyed.
    gate.Open();
  }

  engine::Ref<ThreadManager> MakeWorker() {
    auto obj = engine::GameObject::Create("Worker");
    auto worker = obj->AddComponent<ThreadManager>();
    world.RunFrames(1);  // Start: the thread runs
    return worker;
  }
  std::string Path(const std::string& name) { return tmp / name; }

  OmbrelClient::test::ClientWorld world;
  engine::TempFolder tmp{"worker"};
  // What the handlers read is declared before the server, so the server stops
  // (and its handlers end) before it goes.
  engine::test::Gate gate;
  std::string body = std::string(300 * 1024, 'x');
  PeerServer<> peer;
};

TEST_F(ThreadManagerTest, ADownloadReportsProgressAndThenItsPathWithSuccess) {
  auto worker = MakeWorker();
  Notices notices;
  worker->AddEvent(Download(peer.Url("http", "/file"), Path("a.bin")), notices.Callback());
  auto ends = notices.Ends(1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(End(ends[0]), Path("a.bin") + " success");
  // The file can be read as soon as the end notice is here: the notice is sent from the completion
  // handler.
  EXPECT_EQ(engine::FileSystem::ReadAllText(Path("a.bin")), body);
  ASSERT_EQ(ends[0].evParams.size(), 3u) << "a success carries the digest of the bytes written";
  // Computed from the body the server sent, so it matches only if the worker hashed the same bytes
  // in the same lower-case form.
  EXPECT_EQ(ends[0].evParams[2].ToString(), engine::ToHexText(engine::Md5(body), false));
  auto progress = notices.Progress();
  ASSERT_FALSE(progress.empty());
  for (auto& p : progress) {
    ASSERT_EQ(p.evParams.size(), 2u);
    EXPECT_TRUE(p.evParams[0].is<float>() && p.evParams[1].is<float>());
    EXPECT_GE(p.evParams[0].as<float>(), 0.0f);
    EXPECT_LE(p.evParams[0].as<float>(), 100.0f);
    EXPECT_GT(p.evParams[1].as<float>(), 0.0f) << "kilobytes per second since the download began";
  }
  EXPECT_EQ(progress.back().evParams[0].as<float>(), 100.0f);
}

TEST_F(ThreadManagerTest, TheCallbackOfTheLatestJobGetsTheNoticesOfEarlierDownloadsStillInTransfer) {
  auto worker = MakeWorker();
  Notices first, second;
  worker->AddEvent(Download(peer.Url("http", "/held"), Path("held.txt")), first.Callback());
  // The first request has reached the server, so its download is in transfer when the next
  // AddEvent replaces the callback.
  ASSERT_TRUE(gate.WaitForVisitor());
  worker->AddEvent(Download(peer.Url("http", "/file"), Path("b.bin")), second.Callback());
  // The second download finishes while the first is still held: the worker only starts a transfer
  // and then takes the next job.
  ASSERT_EQ(second.Ends(1).size(), 1u);
  gate.Open();
  // The held download sends through the shared state, which looks up the callback at the moment of
  // sending and so finds the second one.
  auto ends = second.Ends(2);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(End(ends[0]), Path("b.bin") + " success");
  EXPECT_EQ(End(ends[1]), Path("held.txt") + " success") << "named by its own path, not the later one's";
  EXPECT_TRUE(first.Ends(0).empty());
}

// Every job that cannot end well still ends in exactly one "error" notice, so
// a caller that waits for it never waits forever; a failed download leaves no
// file behind.
TEST_F(ThreadManagerTest, FailedAndUnstartableJobsEndInOneErrorNotice) {
  engine::test::LoopbackSocket refusing(engine::test::LoopbackSocket::Mode::Refusing);
  // This certificate names the right address but is in no CA file, so its chain is what fails.
  auto untrusted = engine::test::SelfSignedCertificate::Make(tmp.path(), "untrusted", "IP:127.0.0.1");
  // The reverse case: its before() makes this certificate the CA file, so the name is left as the
  // reason to refuse it.
  auto otherName = engine::test::SelfSignedCertificate::Make(tmp.path(), "other", "DNS:elsewhere.test");
  PeerServer<httplib::SSLServer> tlsUntrusted(untrusted.certFile.c_str(), untrusted.keyFile.c_str());
  PeerServer<httplib::SSLServer> tlsOtherName(otherName.certFile.c_str(), otherName.keyFile.c_str());
  for (auto* s : {&tlsUntrusted, &tlsOtherName}) {
    s->server().Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    s->Start();
  }
  peer.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });

  struct Case {
    const char* name;
    ThreadEvent job;
    std::string path;  // the path the notice names
    // Runs after the loop has reset the CA file and before the job is queued, so it can prepare
    // what its own case needs.
    std::function<void()> before = {};
  };
  // The first five cases fail in the transfer and report through the completion handler. The two
  // with missing parameters throw in OnDownloadFile before a client exists, and Run makes their
  // notice itself, with an empty path because there is no second parameter to name.
  std::vector<Case> cases = {
      {"404", Download(peer.Url("http", "/missing"), Path("c1")), Path("c1")},
      {"500", Download(peer.Url("http", "/fail"), Path("c2")), Path("c2")},
      {"refused connection", Download(refusing.Url("/file"), Path("c3")), Path("c3")},
      {"certificate of an untrusted issuer", Download(tlsUntrusted.Url("https", "/file"), Path("c4")), Path("c4")},
      {"certificate for another name", Download(tlsOtherName.Url("https", "/file"), Path("c5")), Path("c5"),
       [&] { engine::WebSecurity::set_caFile(otherName.certFile); }},
      {"no parameters", Job(NotiConst::UPDATE_DOWNLOAD, {}), ""},
      {"no local path", Job(NotiConst::UPDATE_DOWNLOAD, {engine::Variant(peer.Url("http", "/file"))}), ""},
      {"empty address", Download("", Path("c6")), Path("c6")},
  };
  auto worker = MakeWorker();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for every case, so that the file one case trusts does not carry over to the next.
    engine::WebSecurity::set_caFile("");
    if (c.before) c.before();
    // A fresh object per case: the count starts at zero, and AddEvent puts this callback in place
    // of the previous one.
    Notices notices;
    worker->AddEvent(c.job, notices.Callback());
    auto ends = notices.Ends(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(End(ends[0]), c.path + " error");
    // Path and outcome only; the third parameter, the MD5, is added to a success alone.
    EXPECT_EQ(ends[0].evParams.size(), 2u) << "no digest";
    if (!c.path.empty()) { EXPECT_FALSE(engine::FileSystem::Exists(c.path)); }
  }
  engine::WebSecurity::set_caFile("");
}

TEST_F(ThreadManagerTest, TheCertificateCheckAcceptsOnlyACertificateWithoutPolicyErrors) {
  auto cert = engine::test::SelfSignedCertificate::Make(tmp.path(), "trusted", "IP:127.0.0.1");
  PeerServer<httplib::SSLServer> tls(cert.certFile.c_str(), cert.keyFile.c_str());
  tls.server().Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  tls.Start();
  // A self-signed certificate is its own issuer, so naming it as the CA file lets the chain
  // verify, and its name entry covers the loopback address.
  engine::WebSecurity::set_caFile(cert.certFile);
  auto worker = MakeWorker();
  Notices notices;
  worker->AddEvent(Download(tls.Url("https", "/file"), Path("tls.txt")), notices.Callback());
  auto ends = notices.Ends(1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(End(ends[0]), Path("tls.txt") + " success");
  engine::WebSecurity::set_caFile("");

  using E = engine::SslPolicyErrors;
  // Calls the check directly with each value in turn: whichever error is set, the certificate is
  // refused.
  for (E errors : {E::None, E::RemoteCertificateNotAvailable, E::RemoteCertificateNameMismatch,
                   E::RemoteCertificateChainErrors}) {
    engine::ServerCertificate c;
    c.policyErrors = errors;
    EXPECT_EQ(ThreadManager::CheckValidationResult(c), errors == E::None) << static_cast<int>(errors);
  }
}

// A progress event that comes before the stopwatch has moved must not report
// an infinite or undefined speed to the update screen.
TEST(ThreadManagerSpeed, KilobytesPerSecondAndNoSpeedWithoutElapsedTime) {
  struct Case {
    int64_t bytes;
    double seconds;
    float expected;
  };
  // 2048 bytes are 2 KB, over 2 s gives 1 KB/s; 1024 bytes in 0.5 s give 2 KB/s. The zero and
  // negative times take the early return of 0; divided out, 4096 bytes in 0 s would be infinite
  // and 0 bytes in 0 s undefined.
  for (const Case& c : {Case{2048, 2.0, 1.0f}, Case{1024, 0.5, 2.0f}, Case{0, 1.0, 0.0f}, Case{4096, 0.0, 0.0f},
                        Case{0, 0.0, 0.0f}, Case{4096, -1.0, 0.0f}}) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes in " + std::to_string(c.seconds) + " s");
    const float speed = ThreadManager::DownloadSpeed(c.bytes, c.seconds);
    EXPECT_TRUE(std::isfinite(speed));
    EXPECT_FLOAT_EQ(speed, c.expected);
  }
}

// The queue outlives the manager; the callback does not: the next manager's
// worker downloads the job left behind and reports to its own callback, which
// is none until a job is queued through it.
TEST_F(ThreadManagerTest, JobsLeftInTheQueueAreTakenByTheNextManager) {
  Notices notices;
  {
    auto obj = engine::GameObject::Create("Worker");
    auto first = obj->AddComponent<ThreadManager>();  // woken, not started: its thread never ran
    first->AddEvent(Download(peer.Url("http", "/file"), Path("later.bin")), notices.Callback());
    // There is no thread to join, and the queue belongs to the client rather than to the manager,
    // so the job stays queued.
    engine::DestroyImmediate(obj);
  }
  EXPECT_EQ(ThreadManager::PendingEvents(), 1u);
  // The frame run inside MakeWorker starts the new thread, which finds the job already queued and
  // does not wait for a wakeup.
  auto next = MakeWorker();
  // Waits for the file because no notice can be waited for: the new manager has no callback yet,
  // and its notices are dropped.
  ASSERT_TRUE(engine::test::WaitUntil([&] { return engine::FileSystem::Exists(Path("later.bin")); }));
  EXPECT_EQ(ThreadManager::PendingEvents(), 0u);
  Notices mine;
  next->AddEvent(Download(peer.Url("http", "/file"), Path("mine.bin")), mine.Callback());
  // The job left behind may still be reporting when this one is queued: its
  // end then reaches the callback in place by then, this one.
  const auto ends = mine.EndsUntil(Path("mine.bin") + " success");
  std::vector<std::string> texts;
  for (const auto& e : ends) texts.push_back(End(e));
  // Exactly one end for its own job; an end of the job left behind may or may not be among the
  // texts.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), Path("mine.bin") + " success"), 1);
  for (const auto& t : texts) EXPECT_TRUE(t == Path("mine.bin") + " success" || t == Path("later.bin") + " success") << t;
  EXPECT_TRUE(notices.Ends(0).empty()) << "the first manager's callback went with it";
}

TEST_F(ThreadManagerTest, JobsWithoutWorkAndUnknownJobsAreTakenOffWithoutANotice) {
  auto worker = MakeWorker();
  Notices notices;
  // HandleEvent throws for this job. Run logs the text but makes an error notice only for download
  // jobs, so the callback hears nothing.
  worker->AddEvent(Job(NotiConst::UPDATE_EXTRACT, {}), notices.Callback());
  worker->AddEvent(Job(NotiConst::UPDATE_GUIDE_PROGRESS, {}), notices.Callback());
  // A key that is not in the job table is taken off the queue and passed over without a log entry.
  worker->AddEvent(Job("Unknown", {}), notices.Callback());
  // Jobs are taken in queue order, so the end of this one shows that the three before it have been
  // dealt with.
  worker->AddEvent(Download(peer.Url("http", "/file"), Path("after.bin")), notices.Callback());
  auto ends = notices.Ends(1);
  // The four jobs share one callback, so a size of 1 also means that no end notice came from the
  // first three.
  ASSERT_EQ(ends.size(), 1u) << "the later job still ran";
  EXPECT_EQ(End(ends[0]), Path("after.bin") + " success");
  EXPECT_EQ(ThreadManager::PendingEvents(), 0u);
  world.RunFrames(1);
  EXPECT_TRUE(world.log().Contains("\"UpdateExtract\" has no work")) << world.log().Dump();
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
