#include "engine/web/WebClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/net/Md5.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/test/World.h"
#include "engine/web/WebPeers_test.h"
#include "engine/web/WebSecurity.h"
#include "engine/web/WebTimeouts.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;

std::string Payload(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 7;
  for (auto& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 16);
  }
  return s;
}

// What a download reported, gathered from its transfer thread.
struct Outcome {
  std::mutex mutex;
  std::condition_variable cv;
  bool finished = false;
  DownloadCompleted completed;
  std::vector<DownloadProgress> progress;
  std::thread::id thread;

  void Attach(WebClient& client) {
    client.DownloadProgressChanged += [this](const DownloadProgress& p) {
      std::lock_guard lock(mutex);
      progress.push_back(p);
    };
    client.DownloadFileCompleted += [this](const DownloadCompleted& c) {
      std::lock_guard lock(mutex);
      completed = c;
      finished = true;
      thread = std::this_thread::get_id();
      cv.notify_all();
    };
  }
  bool Wait() {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, std::chrono::seconds(20), [this] { return finished; });
  }
};

class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = peer.server();
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(Payload(300000), "application/octet-stream");
    });
    s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(Payload(9 << 20), "application/octet-stream");
    });
    s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      gate.Pass();
      res.set_content("late", "text/plain");
    });
    // A reply with the status asked for and a page, as servers send with redirects.
    s.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.get_param_value("code"));
      res.set_content("a page about the status", "text/html");
    });
    s.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("url"));
    });
    s.Get("/failslow", [this](const httplib::Request&, httplib::Response& res) {
      gate.Pass();
      res.status = 500;
      res.set_content(Payload(1000), "application/octet-stream");
    });
    s.Get("/trickle", Trickle(Payload(100000), std::chrono::milliseconds(50)));
    peer.Start();
  }
  void TearDown() override { gate.Open(); }

  World world;
  Gate gate;
  PeerServer<> peer;
  TempFolder temp{"webclient"};
};

TEST_F(WebClientTest, DownloadsToAFileWithProgressOnTheTransferThread) {
  const std::string target = temp / "big.bin";
  FileSystem::WriteAllText(target, "old content");
  Outcome outcome;
  WebClient client;
  outcome.Attach(client);
  client.DownloadFileAsync(peer.Url("http", "/big"), target);
  EXPECT_TRUE(client.IsBusy());
  ASSERT_TRUE(outcome.Wait());

  EXPECT_EQ(outcome.completed.error, "");
  EXPECT_FALSE(outcome.completed.cancelled);
  EXPECT_NE(outcome.thread, std::this_thread::get_id());
  EXPECT_TRUE(WaitUntil([&] { return !client.IsBusy(); }));
  auto bytes = FileSystem::ReadAllBytes(target);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Payload(300000));
  EXPECT_FALSE(FileSystem::Exists(target + ".part"));

  ASSERT_FALSE(outcome.progress.empty());
  int64_t last = 0;
  for (auto& p : outcome.progress) {
    EXPECT_GE(p.bytesReceived, last);
    last = p.bytesReceived;
    EXPECT_EQ(p.totalBytesToReceive, 300000);
    EXPECT_EQ(p.progressPercentage, static_cast<int32_t>(p.bytesReceived * 100 / 300000));
  }
  EXPECT_EQ(outcome.progress.back().bytesReceived, 300000);
  EXPECT_EQ(outcome.progress.back().progressPercentage, 100);
}

TEST_F(WebClientTest, FailuresKeepTheTargetAsItWasAndLeaveNoTemporaryFile) {
  struct Case {
    std::string address;
    const char* error;
  } cases[] = {
      {peer.Url("http", "/missing"), "404 Not Found"},
      {"http://127.0.0.1:1/x", "Couldn't connect"},
      {"file://" + temp / "none.bin", "none.bin"},
      // Replies without a body to keep, and redirect pages, are no download.
      {peer.Url("http", "/status?code=204"), "204 No Content"},
      {peer.Url("http", "/status?code=302"), "302 Found"},
      {peer.Url("http", "/status?code=300"), "300 Multiple"},
      {peer.Url("http", "/to?url=file:///etc/hostname"), "refused: file:///etc/hostname"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.address);
    const std::string target = temp / "out.bin";
    FileSystem::WriteAllText(target, "stale");
    Outcome outcome;
    WebClient client;
    outcome.Attach(client);
    client.DownloadFileAsync(c.address, target);
    ASSERT_TRUE(outcome.Wait());
    EXPECT_THAT(outcome.completed.error, HasSubstr(c.error));
    EXPECT_FALSE(outcome.completed.cancelled);
    EXPECT_EQ(FileSystem::ReadAllText(target), "stale");
    EXPECT_THAT(FileSystem::GetFiles(temp.path()), ::testing::ElementsAre(target));
  }
}

TEST_F(WebClientTest, AFailingDownloadDoesNotSpoilAnotherOneToTheSameFile) {
  const std::string target = temp / "shared.bin";
  Outcome failing, succeeding;
  WebClient a, b;
  failing.Attach(a);
  succeeding.Attach(b);
  a.DownloadFileAsync(peer.Url("http", "/failslow"), target);
  ASSERT_TRUE(gate.WaitForVisitor());
  b.DownloadFileAsync(peer.Url("http", "/big"), target);
  ASSERT_TRUE(succeeding.Wait());
  EXPECT_EQ(succeeding.completed.error, "");
  gate.Open();
  ASSERT_TRUE(failing.Wait());
  EXPECT_EQ(failing.completed.error, "500 Internal Server Error");

  EXPECT_EQ(FileSystem::ReadAllBytes(target).size(), 300000u);
  EXPECT_EQ(FileSystem::ReadAllText(target), Payload(300000));
  EXPECT_THAT(FileSystem::GetFiles(temp.path()), ::testing::ElementsAre(target));
}

TEST_F(WebClientTest, CancelAndTimeOutsEndAHeldDownload) {
  Outcome cancelled, timedOut;
  WebClient a, b;
  cancelled.Attach(a);
  timedOut.Attach(b);
  b.Timeout = 200;
  a.DownloadFileAsync(peer.Url("http", "/hold"), temp / "a.bin");
  b.DownloadFileAsync(peer.Url("http", "/hold"), temp / "b.bin");
  ASSERT_TRUE(gate.WaitForVisitor());
  EXPECT_THROW(a.DownloadFileAsync(peer.Url("http", "/big"), temp / "c.bin"), InvalidOperationException);
  a.CancelAsync();

  ASSERT_TRUE(cancelled.Wait());
  EXPECT_TRUE(cancelled.completed.cancelled);
  EXPECT_EQ(cancelled.completed.error, "Request aborted");
  ASSERT_TRUE(timedOut.Wait());
  EXPECT_FALSE(timedOut.completed.cancelled);
  EXPECT_THAT(timedOut.completed.error, HasSubstr("timed out"));
  EXPECT_FALSE(FileSystem::Exists(temp / "a.bin"));
}

// A byte every 50 ms keeps both the idle limit and the client's read
// time-out from passing; the download's total limit ends it as a failure
// that leaves the target as it was.
TEST_F(WebClientTest, ATricklingDownloadEndsAfterTheTotalLimit) {
  EXPECT_EQ(WebTimeouts::downloadTotalMs(), WebTimeouts::kDefaultDownloadTotalMs);
  WebTimeouts::set_downloadTotalMs(400);
  const std::string target = temp / "trickle.bin";
  FileSystem::WriteAllText(target, "kept");
  Outcome outcome;
  WebClient client;
  client.ReadWriteTimeout = 5000;
  outcome.Attach(client);
  const auto start = std::chrono::steady_clock::now();
  client.DownloadFileAsync(peer.Url("http", "/trickle"), target);
  ASSERT_TRUE(outcome.Wait());
  EXPECT_EQ(outcome.completed.error, "Operation timed out after 400 milliseconds");
  EXPECT_FALSE(outcome.completed.cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(FileSystem::ReadAllText(target), "kept");
}

TEST_F(WebClientTest, ADownloadOutlivesItsClient) {
  Outcome outcome;
  {
    WebClient client;
    outcome.Attach(client);
    client.DownloadFileAsync(peer.Url("http", "/big"), temp / "big.bin");
  }
  ASSERT_TRUE(outcome.Wait());
  EXPECT_EQ(outcome.completed.error, "");
  EXPECT_EQ(FileSystem::GetLength(temp / "big.bin"), 300000u);
}

TEST_F(WebClientTest, RejectsEmptyArguments) {
  WebClient client;
  EXPECT_THROW(client.DownloadFileAsync("", temp / "x"), ArgumentException);
  EXPECT_THROW(client.DownloadFileAsync(peer.Url("http", "/big"), ""), ArgumentException);
  EXPECT_FALSE(client.IsBusy());
}

// The digest of a download is of the bytes that reached its file: the final
// body only, whatever source, and none for a download that failed.
TEST_F(WebClientTest, ASuccessfulDownloadGivesTheMd5OfTheBytesWrittenAndAFailedOneNone) {
  const std::string local = temp / "source.bin";
  FileSystem::WriteAllText(local, Payload(5000));
  struct Case {
    const char* name;
    std::string address;
    std::string body;  // "" for a failure
  } cases[] = {
      {"http", peer.Url("http", "/big"), Payload(300000)},
      {"nine megabytes", peer.Url("http", "/huge"), Payload(9 << 20)},
      {"after a redirect page", peer.Url("http", "/to?url=" + peer.Url("http", "/big")), Payload(300000)},
      {"file address", "file://" + local, Payload(5000)},
      {"404", peer.Url("http", "/missing"), ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = temp / "digest.bin";
    Outcome outcome;
    WebClient client;
    outcome.Attach(client);
    client.DownloadFileAsync(c.address, target);
    ASSERT_TRUE(outcome.Wait());
    if (c.body.empty()) {
      EXPECT_NE(outcome.completed.error, "");
      EXPECT_FALSE(outcome.completed.md5.has_value());
      continue;
    }
    EXPECT_EQ(outcome.completed.error, "");
    ASSERT_TRUE(outcome.completed.md5.has_value());
    EXPECT_EQ(*outcome.completed.md5, Md5(c.body));
    EXPECT_EQ(*outcome.completed.md5, Md5OfFile(target));
  }
}

// Plain-http downloads one after another keep one connection to the server.
TEST_F(WebClientTest, PlainHttpDownloadsOneAfterAnotherReuseTheirConnection) {
  std::mutex mutex;
  std::vector<int> ports;  // the client end of the connection of each request
  peer.server().Get("/port", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    ports.push_back(req.remote_port);
    res.set_content("p", "text/plain");
  });
  for (int i = 0; i < 3; ++i) {
    Outcome outcome;
    WebClient client;
    outcome.Attach(client);
    client.DownloadFileAsync(peer.Url("http", "/port"), temp / "port.txt");
    ASSERT_TRUE(outcome.Wait());
    EXPECT_EQ(outcome.completed.error, "");
  }
  std::lock_guard lock(mutex);
  ASSERT_EQ(ports.size(), 3u);
  EXPECT_EQ(ports[1], ports[0]);
  EXPECT_EQ(ports[2], ports[0]);
}

// The validation callback sees each handshake and may reject; it cannot
// accept what the chain check refused.
class WebClientTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    peer.server().Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("secure", "text/plain");
    });
    peer.Start();
  }
  DownloadCompleted Download(bool accept) {
    WebSecurity::set_ServerCertificateValidationCallback([this, accept](const ServerCertificate& c) {
      std::lock_guard lock(mutex);
      seen.push_back(c);
      return accept;
    });
    Outcome outcome;
    WebClient client;
    outcome.Attach(client);
    client.DownloadFileAsync(peer.Url("https", "/file"), temp / "file.txt");
    EXPECT_TRUE(outcome.Wait());
    return outcome.completed;
  }

  World world;  // its web settings go with it
  TempFolder temp{"webclienttls"};
  SelfSignedCertificate cert = SelfSignedCertificate::Make(temp.path(), "loopback", "IP:127.0.0.1");
  PeerServer<httplib::SSLServer> peer{cert.certFile.c_str(), cert.keyFile.c_str()};
  std::mutex mutex;
  std::vector<ServerCertificate> seen;
};

TEST_F(WebClientTlsTest, CallbackDecidesOnlyAmongVerifiedCertificates) {
  // Not trusted: refused even though the callback accepts; it saw the chain error.
  auto untrusted = Download(true);
  EXPECT_THAT(untrusted.error, HasSubstr("SSL certificate problem"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(static_cast<int>(seen[0].policyErrors) & static_cast<int>(SslPolicyErrors::RemoteCertificateChainErrors),
            static_cast<int>(SslPolicyErrors::RemoteCertificateChainErrors));

  WebSecurity::set_caFile(cert.certFile);
  seen.clear();
  auto rejected = Download(false);
  EXPECT_THAT(rejected.error, HasSubstr("rejected by the certificate validation callback"));
  EXPECT_FALSE(FileSystem::Exists(temp / "file.txt"));

  seen.clear();
  auto accepted = Download(true);
  EXPECT_EQ(accepted.error, "");
  EXPECT_EQ(FileSystem::ReadAllText(temp / "file.txt"), "secure");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].host, "127.0.0.1");
  EXPECT_EQ(seen[0].policyErrors, SslPolicyErrors::None);
  EXPECT_EQ(seen[0].subject, "CN=loopback");
}

// An https connection is never kept for a later download: each download's
// handshake meets the check that holds when it starts, so a server accepted
// once is refused as soon as the check refuses it.
TEST_F(WebClientTlsTest, EveryHttpsDownloadIsCheckedAgain) {
  WebSecurity::set_caFile(cert.certFile);
  EXPECT_EQ(Download(true).error, "");
  EXPECT_THAT(Download(false).error, HasSubstr("rejected by the certificate validation callback"));
  EXPECT_EQ(Download(true).error, "");
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen.size(), 3u) << "one handshake each";
}

}  // namespace
}  // namespace engine::test
