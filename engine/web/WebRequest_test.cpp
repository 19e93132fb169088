/*
 * Drives WebRequest end to end against loopback servers, local files and zip archives, and checks
 * the body, error, status and completion timing a caller sees. Most tests start requests with Get
 * and then run frames of a World until they are done; the TLS tests and one pending-request test
 * use the blocking Wait instead. A Gate keeps a handler from answering, which gives tests a
 * transfer that is certainly in flight. Time-outs and the CA file are settings that Get reads when
 * it starts, so tests change them before that call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Media_test.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ZipWriter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/test/LoopbackSocket.h"
#include "engine/test/World.h"
#include "engine/web/WebPeers_test.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebSecurity.h"
#include "engine/web/WebTimeouts.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The explicit length of 10 keeps the zero bytes; built from the literal alone, the string would
// end at its first byte and be empty.
const std::string kBinary("\x00\x01zero\x00\xff\xfe\x00", 10);

// An empty component, needed only as something to start a coroutine on.
class Host : public Behaviour {};

// Members are destroyed in reverse order, so the server stops and joins its threads while the gate
// its handlers use still exists. The World is there before a test calls Get, which registers the
// request with the running frame loop.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = peer.server();
    s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("h\xC3\xA9llo", "text/plain; charset=utf-8");
    });
    s.Get("/bom", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("\xEF\xBB\xBF{}", "application/json");
    });
    s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kBinary, "application/octet-stream");
    });
    // Answers with the status named in the query and a body, so tests can check that a failed
    // reply still delivers its body.
    s.Get("/fail", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.get_param_value("status"));
      res.set_content("reply body", "text/plain");
    });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    // Redirects to whatever the query names, which lets a test point a redirect at a file or
    // archive URL.
    s.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("url"));
    });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.get_param_value("code"));
      res.set_content("a page about the status", "text/html");
    });
    // Keeps the client without a reply until the gate opens or Pass reaches its own limit of 20
    // seconds.
    s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      gate.Pass();
      res.set_content("late", "text/plain");
    });
    peer.Start();
  }
  // Opens the gate before the server is destroyed; otherwise stopping the server would wait for a
  // handler still held in Pass.
  void TearDown() override { gate.Open(); }

  // Runs frames until the request is done (bounded).
  ::testing::AssertionResult RunUntilDone(const std::shared_ptr<WebRequest>& r) {
    // Frames have to run here, because a request becomes done only when something polls it, not
    // when its worker ends.
    return world.RunUntil([&] { return r->isDone(); }, World::RealSeconds(30));
  }
  std::string Url(const std::string& path) const { return peer.Url("http", path); }

  World world;
  Gate gate;
  PeerServer<> peer;
  TempFolder temp{"webrequest"};
};

TEST_F(WebRequestTest, GetsTextAndExactBytes) {
  auto text = WebRequest::Get(Url("/text"));
  auto bytes = WebRequest::Get(Url("/bytes"));
  auto bom = WebRequest::Get(Url("/bom"));
  auto redirected = WebRequest::Get(Url("/redirect"));
  // The four transfers are started before any is waited for, so they may overlap; frames run for
  // one also advance the others.
  for (auto& r : {text, bytes, bom, redirected}) ASSERT_TRUE(RunUntilDone(r)) << r->url();

  EXPECT_EQ(text->error(), "");
  EXPECT_EQ(text->text(), "h\xC3\xA9llo");
  EXPECT_EQ(text->responseCode(), 200);
  // Poll writes 0.99 where the ratio would reach 1, so the final 1 has to come from completion.
  EXPECT_FLOAT_EQ(text->progress(), 1.0f);
  EXPECT_EQ(std::string(bytes->bytes().begin(), bytes->bytes().end()), kBinary);
  // The count is read from the transfer's own counter, so it still holds after the body was moved
  // into the request.
  EXPECT_EQ(bytes->downloadedBytes(), kBinary.size());
  EXPECT_EQ(bom->text(), "{}");
  // Three byte-order-mark bytes plus "{}": text() skips the mark, bytes() keeps it.
  EXPECT_EQ(bom->bytes().size(), 5u);
  EXPECT_EQ(redirected->text(), "h\xC3\xA9llo");
  EXPECT_EQ(redirected->responseCode(), 200);
}

TEST_F(WebRequestTest, HttpStatusFailuresReadAsStatusAndReason) {
  struct Case {
    int status;
    const char* error;
  } cases[] = {{404, "404 Not Found"}, {403, "403 Forbidden"}, {500, "500 Internal Server Error"},
               {503, "503 Service Unavailable"}};
  for (auto& c : cases) {
    auto r = WebRequest::Get(Url("/fail?status=" + std::to_string(c.status)));
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_EQ(r->error(), c.error);
    EXPECT_EQ(r->responseCode(), c.status);
    EXPECT_EQ(r->text(), "reply body");
  }
  // A path the server has no route for.
  auto missing = WebRequest::Get(Url("/nothing/here.txt"));
  ASSERT_TRUE(RunUntilDone(missing));
  EXPECT_EQ(missing->error(), "404 Not Found");
}

// Runs a table of final statuses and redirect targets. The status target inside the "/to" query
// has its "?" and "=" percent-encoded, so they arrive as part of the url parameter, and the
// redirect then leads to "/status?code=200". The file and archive targets really exist, so those
// cases fail because of the redirect rule and not because nothing is there.
TEST_F(WebRequestTest, OnlyA2xxWithABodySucceedsAndRedirectsLeadOnlyToHttp) {
  FileSystem::WriteAllText(temp / "local.txt", "local");
  const std::string zip = temp / "package.zip";
  ZipWriter package;
  package.AddText("assets/a.txt", "packaged");
  package.Save(zip);
  struct Case {
    std::string path;
    std::string error;  // "": success
  } cases[] = {
      {"/status?code=200", ""},
      {"/status?code=203", ""},
      {"/status?code=204", "204 No Content"},
      {"/status?code=205", "205 Reset Content"},
      {"/status?code=300", "300 Multiple"},
      {"/status?code=302", "302 Found"},  // no Location
      {"/to?url=" + Url("/status%3Fcode%3D200"), ""},
      {"/to?url=file://" + temp / "local.txt",
       "Redirect to an address that is not http or https refused: file://" + temp / "local.txt"},
      {"/to?url=jar:file://" + zip + "!/assets/a.txt", "refused"},
      {"/loop", "Maximum (10) redirects followed"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = WebRequest::Get(Url(c.path));
    ASSERT_TRUE(RunUntilDone(r));
    if (c.error.empty()) {
      EXPECT_EQ(r->error(), "");
      EXPECT_EQ(r->text(), "a page about the status");
    } else {
      // A substring match, so the table may hold only the telling part, such as "300 Multiple" or
      // "refused".
      EXPECT_THAT(r->error(), HasSubstr(c.error));
      // An error alone is not enough: the content of the local file or archive member must not
      // have reached the caller either.
      EXPECT_NE(r->text(), "local");
      EXPECT_NE(r->text(), "packaged");
    }
  }
}

// Failures before any HTTP reply are reported through error() after completion, with status 0
// where no server answered. An empty URL differs: Get throws at once and no request exists.
TEST_F(WebRequestTest, ConnectionAndNameFailuresGiveTheTransferMessage) {
  test::LoopbackSocket closed(test::LoopbackSocket::Mode::Refusing);
  auto refused = WebRequest::Get(closed.Url("/x"));
  // The .invalid top-level domain is reserved and never resolves, so this fails with or without a
  // network.
  auto badHost = WebRequest::Get("http://no-such-host.invalid/x");
  auto badScheme = WebRequest::Get("ftp://127.0.0.1/x");
  for (auto& r : {refused, badHost, badScheme}) ASSERT_TRUE(RunUntilDone(r)) << r->url();

  EXPECT_THAT(refused->error(), HasSubstr("Couldn't connect to server"));
  EXPECT_EQ(refused->responseCode(), 0);
  EXPECT_THAT(badHost->error(), HasSubstr("no-such-host.invalid"));
  EXPECT_THAT(badScheme->error(), HasSubstr("ftp"));
  EXPECT_THROW(WebRequest::Get(""), ArgumentException);
}

// Covers a path with a literal space, the same path with %20, a missing file and a folder. Both
// spellings must reach the same ten bytes, and the two failures must name the path.
TEST_F(WebRequestTest, ReadsFileUrls) {
  const std::string path = temp / "dir with space/data.bin";
  FileSystem::CreateDirectory(temp / "dir with space");
  FileSystem::WriteAllBytes(path, kBinary.data(), kBinary.size());

  auto plain = WebRequest::Get("file://" + path);
  auto encoded = WebRequest::Get("file://" + temp.path() + "/dir%20with%20space/data.bin");
  auto missing = WebRequest::Get("file://" + temp / "missing.txt");
  auto folder = WebRequest::Get("file://" + temp.path());
  for (auto& r : {plain, encoded, missing, folder}) ASSERT_TRUE(RunUntilDone(r)) << r->url();

  EXPECT_EQ(plain->error(), "");
  EXPECT_EQ(std::string(plain->bytes().begin(), plain->bytes().end()), kBinary);
  EXPECT_EQ(plain->responseCode(), 0);
  EXPECT_EQ(std::string(encoded->bytes().begin(), encoded->bytes().end()), kBinary);
  EXPECT_THAT(missing->error(), HasSubstr(temp / "missing.txt"));
  EXPECT_TRUE(missing->bytes().empty());
  EXPECT_THAT(folder->error(), HasSubstr(temp.path()));
}

TEST_F(WebRequestTest, AnImageBodyIsDeliveredAsATextureOfItsSize) {
  const std::vector<uint8_t> png = engine::test::Png(2048, 1024);
  const std::string image = temp / "login_bg.png";
  FileSystem::WriteAllBytes(image, png.data(), png.size());
  const std::string notImage = temp / "notes.txt";
  FileSystem::WriteAllText(notImage, "not an image");

  auto ok = WebRequest::Get("file://" + image);
  auto text = WebRequest::Get("file://" + notImage);
  auto missing = WebRequest::Get("file://" + temp / "download.png");
  // No frame has run since Get, so the request is not done even if the worker has already read the
  // file.
  EXPECT_FALSE(ok->texture()) << "nothing before the transfer is done";
  for (auto& r : {ok, text, missing}) ASSERT_TRUE(RunUntilDone(r)) << r->url();

  auto texture = ok->texture();
  ASSERT_TRUE(texture) << ok->error();
  EXPECT_EQ(texture->width(), 2048);
  EXPECT_EQ(texture->height(), 1024);
  // The texture keeps the encoded PNG bytes as they were in the file, not decoded pixels.
  EXPECT_EQ(texture->bytes(), png);
  EXPECT_EQ(texture->name(), "file://" + image);
  EXPECT_FALSE(text->texture()) << "a body that is no image";
  EXPECT_FALSE(missing->texture()) << "a failed transfer";
  ok->Dispose();
  EXPECT_THROW(ok->texture(), InvalidOperationException);
}

// In these URLs "!/" separates the archive's path from the member's name. The two failures are
// told apart by their message: a missing member is named itself, while a missing archive gives the
// archive's name.
TEST_F(WebRequestTest, ReadsMembersOfThePackageZip) {
  ZipWriter zip;
  zip.AddText("assets/game_config.json", "{\"id\":\"x\"}");
  zip.Add("assets/raw.bin", std::vector<uint8_t>(kBinary.begin(), kBinary.end()), false);
  const std::string apk = temp / "base.apk";
  zip.Save(apk);

  auto config = WebRequest::Get("jar:file://" + apk + "!/assets/game_config.json");
  auto raw = WebRequest::Get("jar:file://" + apk + "!/assets/raw.bin");
  auto missingMember = WebRequest::Get("jar:file://" + apk + "!/assets/none.txt");
  auto missingZip = WebRequest::Get("jar:file://" + temp / "none.apk" + "!/assets/game_config.json");
  for (auto& r : {config, raw, missingMember, missingZip}) ASSERT_TRUE(RunUntilDone(r)) << r->url();

  EXPECT_EQ(config->error(), "");
  EXPECT_EQ(config->text(), "{\"id\":\"x\"}");
  EXPECT_EQ(std::string(raw->bytes().begin(), raw->bytes().end()), kBinary);
  EXPECT_THAT(missingMember->error(), HasSubstr("assets/none.txt"));
  EXPECT_THAT(missingZip->error(), HasSubstr("none.apk"));
}

TEST_F(WebRequestTest, WaitingRoutineResumesInTheUpdatePhaseOfTheFrameThatSawItDone) {
  auto host = GameObject::Create("host")->AddComponent<Host>();
  auto request = WebRequest::Get(Url("/text"));
  const int64_t startFrame = world.loop().frameCount();
  int64_t resumedFrame = -1;
  // Starts at a phase other than the expected Update, and resumedFrame at -1, so the checks below
  // cannot pass unless the routine really resumed.
  FramePhase resumedPhase = FramePhase::Input;
  std::string seen;
  // The lambda is a named variable because its coroutine reaches the captures through the lambda
  // object; a temporary would be gone by the time the routine resumes.
  auto routine = [&]() -> Routine {
    co_yield std::static_pointer_cast<AsyncOperation>(request);
    resumedFrame = world.loop().frameCount();
    resumedPhase = world.loop().phase();
    seen = request->isDone() ? request->text() : "not done";
  };
  host->StartCoroutine(routine());

  std::thread::id completedOn;
  // No frame has run yet, so the request cannot have completed before this handler is added.
  request->completed += [&](AsyncOperation&) { completedOn = std::this_thread::get_id(); };
  int64_t doneFrame = -1;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        // Notes the first frame in which the request was seen done. Comparing it with resumedFrame
        // shows that no frame lies between completion and resumption.
        if (request->isDone() && doneFrame < 0) doneFrame = world.loop().frameCount();
        return resumedFrame >= 0;
      },
      World::RealSeconds(30)));
  EXPECT_GT(resumedFrame, startFrame);
  EXPECT_EQ(resumedFrame, doneFrame);
  EXPECT_EQ(resumedPhase, FramePhase::Update);
  EXPECT_EQ(seen, "h\xC3\xA9llo");
  // The handler ran on the test's own thread, the one running the frames, and not on the
  // transfer's worker.
  EXPECT_EQ(completedOn, std::this_thread::get_id());
}

TEST_F(WebRequestTest, StaysPendingUntilAFrameOrWaitObservesTheEnd) {
  auto request = WebRequest::Get(Url("/hold"));
  // Once the handler is held, the request has reached the server and cannot be answered, so the
  // three frames below poll a transfer that is truly unfinished.
  ASSERT_TRUE(gate.WaitForVisitor());
  world.RunFrames(3);
  EXPECT_FALSE(request->isDone());
  EXPECT_TRUE(request->bytes().empty());
  gate.Open();
  // Without frames nothing changes on the main thread until Wait polls it.
  ASSERT_TRUE(request->Wait(std::chrono::seconds(10)));
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->text(), "late");
}

// Dispose must complete the request within the call itself: the checks that follow it come before
// any further frame, and the server is still holding its reply.
TEST_F(WebRequestTest, DisposeInFlightAbortsAtOnce) {
  auto request = WebRequest::Get(Url("/hold"));
  int completions = 0;
  request->completed += [&](AsyncOperation&) { ++completions; };
  ASSERT_TRUE(gate.WaitForVisitor());

  request->Dispose();
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(request->isDisposed());
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_EQ(completions, 1);
  EXPECT_THROW(request->text(), InvalidOperationException);
  EXPECT_THROW(request->bytes(), InvalidOperationException);

  gate.Open();
  // Gives the late reply a chance to arrive. Since the request is already done, Poll returns
  // before looking at the transfer, so neither the error nor the completion count may change.
  world.RunFrames(5);
  request->Dispose();  // a second Dispose does nothing
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(request->error(), "Request aborted");
}

// The held handler outlasts the one-second limit, so the request's own time-out has to end the
// transfer. TearDown then frees the handler.
TEST_F(WebRequestTest, TimeoutEndsAStalledTransfer) {
  auto request = WebRequest::Get(Url("/hold"), 1);
  EXPECT_EQ(request->timeout(), 1);
  ASSERT_TRUE(RunUntilDone(request));
  EXPECT_THAT(request->error(), HasSubstr("timed out"));
}

// A server that accepts connections and never answers: without a time-out of
// its own the request still ends, through the default idle time-out.
TEST(WebRequestDefaults, AStalledServerEndsInAnErrorWithoutAnExplicitTimeout) {
  test::LoopbackSocket stalled(test::LoopbackSocket::Mode::Stalling);
  World world;
  // Set after the World is created, because the time-outs belong to the running engine, and before
  // Get, which copies the value into the transfer's options.
  WebTimeouts::set_idleMs(300);
  auto r = WebRequest::Get(stalled.Url("/config"));
  ASSERT_TRUE(world.RunUntil([&] { return r->isDone(); }, World::RealSeconds(20)));
  EXPECT_EQ(r->error(), "Operation timed out after 300 milliseconds without data");
  EXPECT_THROW(WebTimeouts::set_idleMs(0), ArgumentOutOfRangeException);
  // A second World starts with the default again, although the first was changed to 300.
  World next;
  EXPECT_EQ(WebTimeouts::idleMs(), WebTimeouts::kDefaultIdleMs) << "each engine has its own time-outs";
}

// A server that sends a byte every 50 ms resets the idle limit each time;
// the total limit still ends the request in its error path, and a request's
// own time-out takes the total limit's place.
TEST(WebRequestDefaults, ATricklingServerEndsInAnErrorAfterTheTotalLimit) {
  PeerServer<> peer;
  // 100000 bytes at 50 ms each would take about 5000 seconds, so the body cannot finish within the
  // limits tested here.
  peer.server().Get("/trickle", Trickle(std::string(100000, 'x'), std::chrono::milliseconds(50)));
  peer.Start();
  World world;
  EXPECT_EQ(WebTimeouts::requestTotalMs(), WebTimeouts::kDefaultRequestTotalMs);
  // The idle limit is a hundred times the gap between bytes, so it cannot be what ends the
  // transfer; the total limit of 400 ms is.
  WebTimeouts::set_idleMs(5000);
  WebTimeouts::set_requestTotalMs(400);
  const auto start = std::chrono::steady_clock::now();
  auto r = WebRequest::Get(peer.Url("http", "/trickle"));
  ASSERT_TRUE(world.RunUntil([&] { return r->isDone(); }, World::RealSeconds(10)));
  EXPECT_EQ(r->error(), "Operation timed out after 400 milliseconds");
  EXPECT_GT(r->downloadedBytes(), 0u) << "the trickle did arrive";
  // Four seconds is less than the idle limit of five, so this also rules out an ending through
  // that limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  // One second is longer than the general total of 400 ms. Ending after 1000 ms shows that the
  // request's own value replaces the general one, rather than the shorter of the two winning.
  auto own = WebRequest::Get(peer.Url("http", "/trickle"), 1);
  ASSERT_TRUE(world.RunUntil([&] { return own->isDone(); }, World::RealSeconds(10)));
  EXPECT_EQ(own->error(), "Operation timed out after 1000 milliseconds");
  for (int32_t bad : {0, -5}) {
    EXPECT_THROW(WebTimeouts::set_requestTotalMs(bad), ArgumentOutOfRangeException);
    EXPECT_THROW(WebTimeouts::set_downloadTotalMs(bad), ArgumentOutOfRangeException);
  }
  // The rejected values 0 and -5 must leave the earlier setting in place.
  EXPECT_EQ(WebTimeouts::requestTotalMs(), 400);
}

// Destroys the World while a handler is held. The server and gate are declared outside the inner
// block so they outlive it, and the weak pointer watches the request without keeping it alive.
TEST(WebRequestShutdown, EngineShutdownWithARequestInFlightReleasesIt) {
  Gate gate;
  PeerServer<> peer;
  peer.server().Get("/hold", [&](const httplib::Request&, httplib::Response& res) {
    gate.Pass();
    res.set_content("late", "text/plain");
  });
  peer.Start();
  std::weak_ptr<WebRequest> weak;
  {
    World world;
    // Declared after the World, so this reference is dropped first at the end of the block,
    // leaving the frame loop's one to be released with the engine.
    auto request = WebRequest::Get(peer.Url("http", "/hold"));
    weak = request;
    ASSERT_TRUE(gate.WaitForVisitor());
  }
  // The frame loop held the last reference: the request is gone, its worker
  // was told to stop and finishes on its own.
  EXPECT_TRUE(weak.expired());
  // Must come before the end of the test: the server is destroyed before the gate, and its Stop
  // would otherwise wait for the held handler.
  gate.Open();
}

// TLS: the chain and the host name are verified against the trusted roots.
class WebRequestTlsTest : public ::testing::Test {
 protected:
  // Undoes the CA file set by a test, so that the setting does not carry over into the next one.
  void TearDown() override { WebSecurity::set_caFile(""); }

  // Starts a TLS server with the given certificate, fetches from it and returns the finished
  // request. The server is gone on return, but the result already lives in the request.
  std::shared_ptr<WebRequest> FetchFrom(const SelfSignedCertificate& cert) {
    PeerServer<httplib::SSLServer> peer(cert.certFile.c_str(), cert.keyFile.c_str());
    peer.server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("secure", "text/plain");
    });
    peer.Start();
    auto r = WebRequest::Get(peer.Url("https", "/text"));
    // EXPECT rather than ASSERT, because the fatal form returns without a value and so does not
    // compile in a function that returns one.
    EXPECT_TRUE(r->Wait(std::chrono::seconds(20)));
    return r;
  }

  World world;
  TempFolder temp{"webtls"};
};

TEST_F(WebRequestTlsTest, UntrustedOrMismatchedCertificatesFailAndATrustedOneWorks) {
  auto good = SelfSignedCertificate::Make(temp.path(), "loopback", "IP:127.0.0.1,DNS:localhost");
  auto other = SelfSignedCertificate::Make(temp.path(), "other", "DNS:other.example");

  auto untrusted = FetchFrom(good);
  EXPECT_THAT(untrusted->error(), HasSubstr("SSL certificate problem"));
  EXPECT_TRUE(untrusted->bytes().empty());

  // Has to precede FetchFrom, since Get copies the CA file path when the transfer starts.
  WebSecurity::set_caFile(good.certFile);
  auto trusted = FetchFrom(good);
  EXPECT_EQ(trusted->error(), "");
  EXPECT_EQ(trusted->text(), "secure");

  WebSecurity::set_caFile(other.certFile);
  auto mismatched = FetchFrom(other);
  EXPECT_THAT(mismatched->error(), HasSubstr("127.0.0.1"));
  EXPECT_TRUE(mismatched->bytes().empty());
}

// Each server redirects to the other, and both have a working "/text". The refusal of the
// downgrade therefore comes from the redirect rule and not from a dead target.
TEST_F(WebRequestTlsTest, ARedirectMayRaiseHttpToHttpsButNeverLowersIt) {
  auto cert = SelfSignedCertificate::Make(temp.path(), "loopback", "IP:127.0.0.1");
  WebSecurity::set_caFile(cert.certFile);
  PeerServer<> plain;
  PeerServer<httplib::SSLServer> secure(cert.certFile.c_str(), cert.keyFile.c_str());
  plain.server().Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("plain", "text/plain"); });
  // The target URL is built when the request arrives, not here, because the other server has no
  // port until it is started; both must be running before the first Get.
  plain.server().Get("/up", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(secure.Url("https", "/text"));
  });
  secure.server().Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
  secure.server().Get("/down", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(plain.Url("http", "/text"));
  });
  plain.Start();
  secure.Start();

  auto up = WebRequest::Get(plain.Url("http", "/up"));
  auto down = WebRequest::Get(secure.Url("https", "/down"));
  ASSERT_TRUE(up->Wait(std::chrono::seconds(20)));
  ASSERT_TRUE(down->Wait(std::chrono::seconds(20)));
  EXPECT_EQ(up->error(), "");
  EXPECT_EQ(up->text(), "secure");
  EXPECT_EQ(down->error(), "Redirect from https to http refused: " + plain.Url("http", "/text"));
  // The plain server's body must not be delivered along with the error.
  EXPECT_TRUE(down->bytes().empty());
}

// The TLS handshake meets a server that speaks only plain HTTP. The test asks for some error and
// no body, without fixing the wording of the message.
TEST_F(WebRequestTlsTest, HttpsToAPlainHttpPortFails) {
  PeerServer<> plain;
  plain.server().Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  plain.Start();
  auto r = WebRequest::Get(plain.Url("https", "/text"));
  ASSERT_TRUE(r->Wait(std::chrono::seconds(20)));
  EXPECT_NE(r->error(), "");
  EXPECT_TRUE(r->bytes().empty());
}

}  // namespace
}  // namespace engine::test
