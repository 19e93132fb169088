/*
 * Checks the game socket end to end against a real peer on loopback, and the packet layout, length
 * decoding and address choice on their own. Most socket tests connect, send bodies that tell the
 * peer what to do, then pump frames until a journal of callback entries reaches an expected shape.
 * Network results arrive from another thread into the socket's queue and reach the journal only
 * when a test calls Update, so leaving Update out keeps events queued on purpose. The socket
 * belongs to the current client world, so a world has to exist before getInstance is called.
 */
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "engine/net/Dns.h"
#include "engine/net/Md5.h"
#include "engine/test/LoopbackSocket.h"
#include "net/GameSocket.h"
#include "net/MessCode.h"
#include "net/NetPacket.h"
#include "net/UrlIPTypeChecker.h"
#include "testsupport/ClientWorld.h"
#include "tools/gameserver/GameServerPeer.h"

namespace OmbrelClient::Net {
namespace {

using ombrel::tools::GameServerPeer;
using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Copies by iterator, so zero bytes inside a compressed body survive and the whole body is
// compared.
std::string S(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A real peer on loopback, the game socket pumped by the test's frames, and a
// journal of what reached the socket's callbacks, in order.
class GameSocketTest : public ::testing::Test {
 protected:
  // The recorder stays subscribed for the whole test. It needs no removal, because the socket goes
  // with the world it belongs to.
  void SetUp() override {
    port = peer.start();
    socket.ResponseCb += GameSocket::ResponseDelegate([this](const Bytes& head, const Bytes& body) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      // An entry reads "packet zip/multi body", with both flags taken from the received head:
      // "packet 1/1 ..." is a body flagged in both places, still as it came off the wire.
      journal.push_back("packet " + std::to_string(head[NetPacket::ZIP_OFFSET]) + "/" +
                        std::to_string(head[NetPacket::MULTI_OFFSET]) + " " + S(body));
    });
  }

  // Returns with the attempt merely begun. The outcome enters the journal in a later Update, so a
  // caller that needs it has to pump.
  void Connect(int toPort) {
    socket.Connect("127.0.0.1", toPort, [this](bool ok) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      journal.push_back(ok ? "connected" : "not connected");
    },
                   [this] { journal.push_back("closed"); });
  }
  ::testing::AssertionResult ConnectToPeer(const std::string& host = "127.0.0.1", int toPort = 0) {
    // A test may connect several times, and earlier outcomes stay in the journal. Comparing with
    // the count taken beforehand makes the wait end on this attempt's outcome and not on an old
    // entry.
    const size_t before = Count("connected") + Count("not connected");
    if (host == "127.0.0.1" && !toPort) Connect(port);
    else socket.Connect(host, toPort, [this](bool ok) { journal.push_back(ok ? "connected" : "not connected"); },
                        [this] { journal.push_back("closed"); });
    // Success here means that an outcome was reported, which may be "not connected". Tests of
    // failing connects rely on this and look at the journal afterwards.
    auto result = Pump([&] { return Count("connected") + Count("not connected") > before; });
    // The client's connect completes in the kernel's backlog: wait until the
    // peer has taken the connection too, so that what it sends reaches it.
    if (result && toPort == 0 && journal.back() == "connected") {
      // The peer's count runs over its whole life, so it is compared with a running total and not
      // with one. Connections to an explicit port are left out, since they may go to another peer.
      ++accepts;
      result = Pump([&] { return peer.connectionsAccepted() >= accepts; });
    }
    return result;
  }
  int accepts = 0;
  // Frames until `done`, the socket pumped once per frame.
  ::testing::AssertionResult Pump(const std::function<bool()>& done, double seconds = 10) {
    // The limit is in real seconds because the awaited work happens on real sockets and other
    // threads, which simulated frame time would not wait for.
    return world.RunUntil(
        [&] {
          // The socket is pumped before the condition is tested, so the condition already sees
          // what this frame delivered.
          socket.Update();
          return done();
        },
        engine::test::World::RealSeconds(seconds));
  }
  size_t Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
  std::string Journal() const {
    std::string out;
    for (auto& j : journal) out += j + "\n";
    return out;
  }

  // Declared before the socket reference, which needs a current client when it is initialized. It
  // is also destroyed after the journal, which is harmless because the socket's destructor closes
  // its connection without running callbacks.
  OmbrelClient::test::ClientWorld world;
  // Holds the same signing code as the client, which lets it recompute each request's digest and
  // report the result as signedOk.
  GameServerPeer peer{Build::kMessCode};
  int port = 0;
  GameSocket& socket = GameSocket::getInstance();
  std::vector<std::string> journal;
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST(GamePacket, OutgoingBodiesAreFramedAndSignedWithTheScrambledBody) {
  OmbrelClient::test::ClientWorld world;
  const GameSocket& socket = GameSocket::getInstance();
  const Bytes code(Build::kMessCode, Build::kMessCode + 28);
  // Builds the expected digest in one MD5 call over the code and the scrambled body. Being
  // independent of how the socket splits its input, it shows whether the piecewise path gives the
  // same result.
  auto signingInput = [&](Bytes scrambled) {
    Bytes input = code;
    input.insert(input.end(), scrambled.begin(), scrambled.end());
    return engine::Md5(input.data(), input.size());
  };
  // The short body is the first 256 bytes of the long one. Their lengths test the final byte's
  // rule where the length no longer fits one byte: 256 contributes 0 and 300 contributes 44.
  Bytes b256(256), b300(300);
  for (size_t i = 0; i < 300; ++i) {
    if (i < 256) b256[i] = static_cast<uint8_t>(i * 7 + 1);
    b300[i] = static_cast<uint8_t>(i * 7 + 1);
  }
  // Needs a body of at least one byte, since it writes the last element. The empty case below
  // therefore spells out its empty result.
  auto scramble = [](const Bytes& b) {  // written out from the rule, for the long cases
    Bytes t(b.size());
    for (size_t i = 0; i + 1 < b.size(); ++i) t[i] = b[i] ^ b[i + 1];
    t.back() = b.back() ^ static_cast<uint8_t>(b.size() % 256);
    return t;
  };
  Bytes t256 = scramble(b256), t300 = scramble(b300);
  EXPECT_EQ(t256.back(), b256.back()) << "256 mod 256 is 0";
  EXPECT_EQ(t300.back(), b300.back() ^ 44);
  // By hand for "abc": 0x61 ^ 0x62 = 0x03, 0x62 ^ 0x63 = 0x01, and the last byte 0x63 ^ 3 = 0x60.
  // The single byte 0x41 meets only the length rule: 0x41 ^ 1 = 0x40. With 5000 equal bytes every
  // pair cancels to 0, and only the last differs: 0x5A ^ 136 = 0xD2.
  struct Case {
    const char* name;
    Bytes body;
    Bytes scrambled;
  } cases[] = {
      {"abc", B("abc"), {0x03, 0x01, 0x60}},
      {"one byte", {0x41}, {0x40}},
      {"empty", {}, {}},
      {"256 bytes", b256, t256},
      {"300 bytes", b300, t300},
      {"a body of 5000 bytes, digested in pieces", Bytes(5000, 0x5A), scramble(Bytes(5000, 0x5A))},
  };
  // Bodies around the signing buffer's edges (4096 bytes with the 28 code bytes).
  std::vector<Case> edges;
  // 4068 body bytes and the 28 code bytes fill 4096 exactly, the last size digested in one call;
  // 4069 flushes a full piece and leaves one byte for a second. 8164 ends exactly at the end of
  // the second piece, with its last byte filling it, while 8165 leaves that byte alone in a third.
  // 12300 runs through three full pieces and a rest of 40 bytes.
  for (size_t n : {4067u, 4068u, 4069u, 8163u, 8164u, 8165u, 12300u}) {
    Bytes body(n);
    // The i / 256 term keeps the bytes from repeating every 256 positions, so a piece taken from a
    // wrong offset would show in the digest.
    for (size_t i = 0; i < n; ++i) body[i] = static_cast<uint8_t>(i * 131 + i / 256);
    edges.push_back({"a body at the buffer's edges", body, scramble(body)});
  }
  for (const Case& c : edges) {
    SCOPED_TRACE(c.body.size());
    const Bytes packet = socket.MakeLCPacket(c.body);
    const engine::Md5Digest expected = signingInput(c.scrambled);
    // The digest sits between the 8-byte head and the body, at bytes 8 to 23. Only it is compared
    // here; the loop below checks the rest of the layout.
    EXPECT_EQ(Bytes(packet.begin() + 8, packet.begin() + 24), Bytes(expected.begin(), expected.end()));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes packet = socket.MakeLCPacket(c.body);
    ASSERT_EQ(packet.size(), 24 + c.body.size());
    EXPECT_EQ(NetPacket::BodyLength(packet.data()), c.body.size());
    EXPECT_EQ(Bytes(packet.begin() + 4, packet.begin() + 8), (Bytes{1, 0, 1, 1}));
    const engine::Md5Digest expected = signingInput(c.scrambled);
    EXPECT_EQ(Bytes(packet.begin() + 8, packet.begin() + 24), Bytes(expected.begin(), expected.end()));
    EXPECT_EQ(Bytes(packet.begin() + 24, packet.end()), c.body) << "the body goes unchanged";
  }
}

TEST(GamePacket, IncomingLengthsAreUnsignedBigEndianAndRefusedFromTheLimits) {
  const struct {
    Bytes head;
    uint32_t length;
  } cases[] = {{{0, 0, 1, 0}, 256}, {{0, 0, 0, 0xFF}, 255}, {{0x80, 0, 0, 0}, 0x80000000u}, {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu}};
  // The values with a high bit set would come out negative, or with their upper bytes filled, if a
  // byte or the sum were treated as signed: 0xFF has to read as 255.
  for (const auto& c : cases) EXPECT_EQ(NetPacket::BodyLength(c.head.data()), c.length);
  NetPacket p;
  // Announces 2^31 - 1 bytes, a length an array could hold, so this refusal comes from the 2^20
  // limit passed in and not from the fixed ceiling tested next.
  p.headBuffer = {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_FALSE(p.Decode(size_t{1} << 20)) << "above the body limit: nothing is allocated";
  EXPECT_TRUE(p.bodyBuffer.empty());
  p.headBuffer = {0x80, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(p.Decode(SIZE_MAX)) << "2^31 cannot be held in one array";
  // The head announces 256 bytes against a limit of 256: the limit itself is still accepted, and
  // the body buffer is sized ready to be filled.
  p.headBuffer = {0, 0, 1, 0, 0, 0x80, 2, 0};
  EXPECT_TRUE(p.Decode(256));
  EXPECT_EQ(p.bodyBuffer.size(), 256u);
}

TEST(UrlIPTypeChecker, LiteralsAreKeptAndNamesTakeTheLastAddressOfThePreferredFamily) {
  OmbrelClient::test::ClientWorld world;
  using AF = engine::AddressFamily;
  engine::Dns::SetHostAddresses("game.example", {{AF::InterNetwork, "10.1.0.1"},
                                                 {AF::InterNetworkV6, "fd00::7"},
                                                 {AF::InterNetwork, "10.1.0.2"}});
  engine::Dns::SetHostAddresses("v4only.example", {{AF::InterNetwork, "10.2.0.1"}, {AF::InterNetwork, "10.2.0.2"}});
  engine::Dns::SetHostAddresses("nothing.example", {});
  struct Case {
    const char* host;
    bool ipv6;
    const char* address;
    AF family;
    bool unresolved;
  } cases[] = {
      {"10.0.0.5", true, "10.0.0.5", AF::InterNetwork, false},
      {"999.1.1.1", true, "999.1.1.1", AF::InterNetwork, false},
      {"10.0.0.5&&ipv6", true, "10.0.0.5", AF::InterNetworkV6, false},
      {"game.example", true, "fd00::7", AF::InterNetworkV6, false},
      {"game.example", false, "10.1.0.2", AF::InterNetwork, false},
      {"v4only.example", true, "10.2.0.2", AF::InterNetwork, false},
      {"nothing.example", true, "nothing.example", AF::InterNetwork, true},
      {"", true, "", AF::InterNetwork, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + (c.ipv6 ? " with IPv6" : " without IPv6"));
    engine::Dns::set_supportsIPv6(c.ipv6);
    // The log is searched by text, so lines of an earlier case would otherwise satisfy or spoil
    // this one.
    world.log().Clear();
    AF family = AF::InterNetwork;
    std::string host = c.host;
    UrlIPTypeChecker::CheckUrl(family, host);
    EXPECT_EQ(host, c.address);
    EXPECT_EQ(family, c.family);
    EXPECT_EQ(world.log().Contains("Can't get IP address"), c.unresolved);
    if (!c.unresolved) {
      EXPECT_TRUE(world.log().Contains(std::string("serverHost  ") + c.address));
    }
  }
}

TEST_F(GameSocketTest, ASignedSendIsCheckedByThePeerAndItsRepliesArriveInOrderOnTheMainThread) {
  ASSERT_TRUE(ConnectToPeer());
  EXPECT_EQ(journal, (std::vector<std::string>{"connected"}));
  EXPECT_EQ(socket.state(), GameSocket::Status::CONNECTED);
  socket.Send(B("hello"));
  socket.Send(B(""));
  // The peer answers each request twice, plain and then compressed, so two sends give four packets
  // after the "connected" entry. The empty body is sent as a signed packet of 24 bytes and is
  // answered too.
  ASSERT_TRUE(Pump([&] { return journal.size() >= 5; })) << Journal();
  EXPECT_EQ(journal, (std::vector<std::string>{"connected", "packet 0/0 echo:hello", "packet 1/1 " +
                                                  S(GameServerPeer::Compress(B("echo:hello"))),
                                              "packet 0/0 echo:", "packet 1/1 " + S(GameServerPeer::Compress(B("echo:")))}))
      << "the socket delivers bodies as they came; inflating is its user's";
  auto requests = peer.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].signedOk && requests[1].signedOk);
  EXPECT_EQ(S(requests[0].body), "hello");
}

TEST_F(GameSocketTest, SplitHeadsSplitBodiesAndPacketsSharingAReadAreDeliveredWholeAndInOrder) {
  ASSERT_TRUE(ConnectToPeer());
  const Bytes one = GameServerPeer::Frame({B("first body"), false, 2});
  const Bytes two = GameServerPeer::Frame({B("second"), false, 0});
  const Bytes empty = GameServerPeer::Frame({{}, false, 0});
  Bytes both = two;
  both.insert(both.end(), empty.begin(), empty.end());
  both.insert(both.end(), one.begin(), one.end());
  // The cuts fall inside the length field (3 bytes), at the end of the 8-byte head, and after 4 of
  // the 10 body bytes, with pauses that make separate reads likely. The last piece carries three
  // whole packets, the empty one in the middle, so the reader has to go on after a packet with no
  // body.
  peer.SendRaw({Bytes(one.begin(), one.begin() + 3), Bytes(one.begin() + 3, one.begin() + 8),
                Bytes(one.begin() + 8, one.begin() + 12), Bytes(one.begin() + 12, one.end()), both},
               std::chrono::milliseconds(30));
  ASSERT_TRUE(Pump([&] { return journal.size() >= 5; })) << Journal();
  EXPECT_EQ(journal, (std::vector<std::string>{"connected", "packet 0/2 first body", "packet 0/0 second",
                                              "packet 0/0 ", "packet 0/2 first body"}))
      << "an empty body is a packet, not the peer's close";
}

TEST_F(GameSocketTest, TenSendsLeaveAsTenWholePacketsInCallOrder) {
  ASSERT_TRUE(ConnectToPeer());
  // Sends follow each other without a frame between them, so they have to be queued and not mixed.
  // Bodies grow to about 27000 bytes; from the third on (6009 bytes) they are also signed in
  // several pieces.
  for (int i = 0; i < 10; ++i) socket.Send(B("message " + std::to_string(i) + std::string(i * 3000, '.')));
  ASSERT_TRUE(Pump([&] { return peer.requests().size() == 10; })) << peer.requests().size();
  auto requests = peer.requests();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(requests[i].signedOk);
    EXPECT_EQ(S(requests[i].body), "message " + std::to_string(i) + std::string(i * 3000, '.'));
  }
}

TEST_F(GameSocketTest, AHostNameResolvingToIPv6ConnectsOverIPv6) {
  GameServerPeer v6{Build::kMessCode};
  const int v6port = v6.start(0, true);
  engine::Dns::set_supportsIPv6(true);
  // The IPv4 address leads to no peer of this test, so a successful connect already shows that the
  // IPv6 one was chosen; the log line confirms the family.
  engine::Dns::SetHostAddresses("game.test", {{engine::AddressFamily::InterNetwork, "127.0.0.9"},
                                              {engine::AddressFamily::InterNetworkV6, "::1"}});
  ASSERT_TRUE(ConnectToPeer("game.test", v6port));
  EXPECT_EQ(journal, (std::vector<std::string>{"connected"}));
  EXPECT_TRUE(world.log().Contains("addressFamily  InterNetworkV6"));
  socket.Send(B("over six"));
  ASSERT_TRUE(Pump([&] { return journal.size() >= 2; }));
  EXPECT_EQ(journal[1], "packet 0/0 echo:over six");
}

TEST_F(GameSocketTest, ConnectOnlyFromIdleSendOnlyWhenConnectedAndCloseAlwaysReports) {
  // No callback has been given yet, so this close leaves the journal empty, which the wait for the
  // first entry below depends on.
  socket.Close();
  EXPECT_EQ(socket.state(), GameSocket::Status::IDLE) << "a close without connection";
  Connect(port);
  EXPECT_EQ(socket.state(), GameSocket::Status::CONNECTING);
  socket.Send(B("dropped"));
  // Ignored while connecting, callbacks included. Had its callbacks replaced the first ones, the
  // journal would show "second connect" in place of "connected".
  socket.Connect("127.0.0.1", 1, [this](bool) { journal.push_back("second connect"); }, [] {});
  ASSERT_TRUE(Pump([&] { return !journal.empty(); }));
  EXPECT_EQ(journal, (std::vector<std::string>{"connected"})) << "the second connect changed nothing";
  socket.Send(B("kept"));
  ASSERT_TRUE(Pump([&] { return peer.requests().size() == 1; }));
  EXPECT_EQ(S(peer.requests()[0].body), "kept") << "the send while connecting was dropped";

  socket.Close();
  EXPECT_EQ(journal.back(), "closed") << "at once, inside Close";
  EXPECT_EQ(socket.state(), GameSocket::Status::IDLE);
  ASSERT_TRUE(ConnectToPeer()) << "a new connect after Close";
  // Gives the closed connection time to post what it still has to say. The pump that follows
  // handles those events while the new connection is current, the moment at which a mix-up would
  // show.
  world.RunFrames(5);
  ASSERT_TRUE(Pump([&] { return socket.pendingEvents() == 0; }));
  EXPECT_EQ(Count("closed"), 1u) << "the dropped connection's own close is not reported to the new one";
  EXPECT_EQ(socket.state(), GameSocket::Status::CONNECTED);
  socket.Destroy();
  EXPECT_EQ(socket.state(), GameSocket::Status::IDLE);
  EXPECT_EQ(Count("closed"), 1u) << "Destroy reports nothing";
}

TEST_F(GameSocketTest, ARefusedConnectReportsFalseWithTheWarning) {
  // A port that refuses gives a real failure from the system, while the unresolvable name further
  // down fails before any connect starts. Both have to arrive through the same callback.
  engine::test::LoopbackSocket refusing(engine::test::LoopbackSocket::Mode::Refusing);
  Connect(refusing.port());
  ASSERT_TRUE(Pump([&] { return !journal.empty(); }));
  EXPECT_EQ(journal, (std::vector<std::string>{"not connected"}));
  EXPECT_TRUE(world.log().Contains("Connent fail: "));
  EXPECT_EQ(socket.state(), GameSocket::Status::IDLE);

  // A name that resolves to nothing is tried as it is: the connect cannot begin.
  engine::Dns::SetHostAddresses("nowhere.test", {});
  world.log().Clear();
  ASSERT_TRUE(ConnectToPeer("nowhere.test", 80));
  EXPECT_EQ(journal.back(), "not connected");
  EXPECT_TRUE(world.log().Contains("Can't get IP address"));
  EXPECT_TRUE(world.log().Contains("An invalid IP address was specified: nowhere.test"));
  EXPECT_EQ(socket.state(), GameSocket::Status::IDLE);
}

TEST_F(GameSocketTest, AStalledServerHoldsNeitherTheFramesNorTheClose) {
  ASSERT_TRUE(ConnectToPeer());
  socket.Send(B("stall"));
  socket.Send(B("never answered"));
  // The peer records "stall" and then reads no further on that connection, so the second request
  // stays unrecorded while the client's frames go on.
  ASSERT_TRUE(Pump([&] { return peer.requests().size() == 1; }));
  world.RunFrames(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"connected"}));
  EXPECT_EQ(socket.state(), GameSocket::Status::CONNECTED);
  socket.Close();
  EXPECT_EQ(journal.back(), "closed");
  ASSERT_TRUE(ConnectToPeer()) << "the next connection is served";
  socket.Send(B("again"));
  // The entries are "connected", "closed", "connected" and then the first reply, which is why the
  // reply is looked up at index 3.
  ASSERT_TRUE(Pump([&] { return journal.size() >= 4; })) << Journal();
  EXPECT_EQ(journal[3], "packet 0/0 echo:again");
}

// Each fault of the server is one close of the connection, no packet of it,
// and a socket that connects again afterwards.
TEST_F(GameSocketTest, ServerFaultsEndTheConnectionWithOneCloseAndNeverAPartialPacket) {
  // Set before connecting, because a connection takes its limits when it is made.
  socket.limits.maxBodyLength = 1 << 20;
  // Each close says which refusal or close it was.
  struct Case {
    const char* fault;
    const char* reason;
  };
  // The body sent names the fault the peer then commits. The two bad lengths are refused for
  // different reasons: 2147483647 is a possible length above the limit of 1048576, while
  // 4294967295 is beyond what a packet can have at all.
  for (const Case& c :
       {Case{"close-mid-body", "the server closed the connection inside a packet body after 10 bytes"},
        Case{"huge-head", "a packet head announces 2147483647 bytes, above the limit of 1048576"},
        Case{"garbage", "a packet head announces 4294967295 bytes, no length a packet can have (garbage on the stream)"},
        Case{"close", "the server closed the connection"}}) {
    SCOPED_TRACE(c.fault);
    journal.clear();
    ASSERT_TRUE(ConnectToPeer());
    // Cleared for each case so that the count of one belongs to this close. The reason of the
    // plain close is also the beginning of the mid-body one, so older lines could be taken for it.
    world.log().Clear();
    socket.Send(B(c.fault));
    ASSERT_TRUE(Pump([&] { return Count("closed") == 1; })) << Journal();
    EXPECT_EQ(journal, (std::vector<std::string>{"connected", "closed"}));
    EXPECT_EQ(socket.state(), GameSocket::Status::IDLE);
    EXPECT_EQ(world.log().Count(std::string("The game server's connection ended: ") + c.reason), 1u)
        << world.log().Dump();
  }
  journal.clear();
  ASSERT_TRUE(ConnectToPeer());
  peer.CloseAll();
  ASSERT_TRUE(Pump([&] { return Count("closed") == 1; })) << "the peer's close between packets";
}

TEST_F(GameSocketTest, PacketsTheMainThreadHasNotTakenAreBoundedPerConnection) {
  // Each packet counts 1008 bytes, head included, until the main thread handles it. Four make
  // 4032, and a fifth would reach 5040, above 4096. Pumping in between would give bytes back and
  // let more through.
  socket.limits.maxUnhandledBytes = 4096;
  ASSERT_TRUE(ConnectToPeer());
  const Bytes packet = GameServerPeer::Frame({Bytes(1000, 'z'), false, 0});
  peer.SendRaw(std::vector<Bytes>(10, packet));
  // Not pumped meanwhile: four packets fit, the fifth ends the connection.
  ASSERT_TRUE(world.RunUntil([&] { return socket.pendingEvents() >= 5; }, engine::test::World::RealSeconds(10)));
  ASSERT_TRUE(Pump([&] { return Count("closed") == 1; }));
  // "connected", the four packets that fitted, and "closed". Packets queued before the refusal are
  // still delivered, since the close is an event behind them in the same queue.
  EXPECT_EQ(journal.size(), 1u + 4u + 1u) << Journal();
  EXPECT_TRUE(world.log().Contains("The game server's connection ended: a packet of 1008 bytes with 4032 bytes not "
                                   "yet handled is above the limit of 4096"))
      << world.log().Dump();
}

TEST_F(GameSocketTest, AnOlderConnectionsEventsAfterANewConnectAreIgnored) {
  ASSERT_TRUE(ConnectToPeer());
  // The old connection's packet and close are posted while the socket is idle...
  peer.SendRaw({GameServerPeer::Frame({B("old"), false, 0})});
  // Waits without calling Update, so the packet stays in the queue. Destroy leaves the queue as it
  // is, and an idle socket handles nothing.
  ASSERT_TRUE(world.RunUntil([&] { return socket.pendingEvents() >= 1; }, engine::test::World::RealSeconds(10)));
  socket.Destroy();
  peer.CloseAll();
  // ...and handled only after the next connect, which must not see them.
  Connect(port);
  // The first Update after the connect takes the old packet too. Its connection is not the current
  // one, so it is dropped before any callback.
  ASSERT_TRUE(Pump([&] { return Count("connected") == 2; })) << Journal();
  socket.Send(B("new"));
  ASSERT_TRUE(Pump([&] { return journal.size() >= 4; })) << Journal();
  EXPECT_EQ(journal[2], "packet 0/0 echo:new") << Journal();
  EXPECT_EQ(Count("packet 0/0 old"), 0u);
  EXPECT_EQ(Count("closed"), 0u);
  EXPECT_EQ(socket.state(), GameSocket::Status::CONNECTED);
}

// The socket goes with its client's engine: the open connection is closed
// without a callback, what it had queued or still reports afterwards reaches
// nothing, and the next client's socket starts idle with only its own events.
TEST(GameSocketLifetime, TheSocketGoesWithItsClientAndItsConnectionsLaterReportsReachNothing) {
  // The peer and the journal are declared outside both worlds: they outlive each client, so the
  // closing of the old connection can be observed from the next one.
  GameServerPeer peer{Build::kMessCode};
  const int port = peer.start();
  const auto seconds = engine::test::World::RealSeconds(10);
  std::vector<std::string> journal;
  auto connect = [&](GameSocket& socket) {
    socket.Connect("127.0.0.1", port, [&](bool ok) { journal.push_back(ok ? "connected" : "not connected"); },
                   [&] { journal.push_back("closed"); });
  };
  {
    OmbrelClient::test::ClientWorld world;
    GameSocket& socket = GameSocket::getInstance();
    connect(socket);
    ASSERT_TRUE(world.RunUntil(
        [&] {
          socket.Update();
          return !journal.empty() && peer.connectionsAccepted() == 1;
        },
        seconds));
    peer.SendRaw({GameServerPeer::Frame({B("queued"), false, 0})});
    // Leaves the packet unhandled on purpose, so the first client ends with an event in its queue
    // that still refers to the connection.
    ASSERT_TRUE(world.RunUntil([&] { return socket.pendingEvents() >= 1; }, seconds));
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"connected"}));

  OmbrelClient::test::ClientWorld next;
  // The peer notices the close on its own thread, so this is waited for and not checked at once.
  ASSERT_TRUE(next.RunUntil([&] { return peer.openConnections() == 0; }, seconds)) << "the old connection was closed";
  GameSocket& socket = GameSocket::getInstance();
  EXPECT_EQ(socket.state(), GameSocket::Status::IDLE);
  EXPECT_EQ(socket.pendingEvents(), 0u);
  std::vector<std::string> packets;
  socket.ResponseCb +=
      GameSocket::ResponseDelegate([&](const Bytes&, const Bytes& body) { packets.push_back(S(body)); });
  connect(socket);
  auto pump = [&](const std::function<bool()>& done) {
    return next.RunUntil(
        [&] {
          socket.Update();
          return done();
        },
        seconds);
  };
  ASSERT_TRUE(pump([&] { return journal.size() == 2; }));
  socket.Send(B("new"));
  ASSERT_TRUE(pump([&] { return !packets.empty(); }));
  EXPECT_EQ(packets[0], "echo:new");
  EXPECT_EQ(journal, (std::vector<std::string>{"connected", "connected"}));
}

TEST_F(GameSocketTest, APacketCallbackThatThrowsEndsThatConnectionAndIsLogged) {
  // Joins the fixture's recorder on the same event. Only the plain reply matches; ending the
  // connection there drops its compressed reply and its own later close, so "closed" is reported
  // once.
  socket.ResponseCb += GameSocket::ResponseDelegate([](const Bytes&, const Bytes& body) {
    if (S(body) == "echo:bad") throw std::runtime_error("undecodable");
  });
  ASSERT_TRUE(ConnectToPeer());
  socket.Send(B("bad"));
  ASSERT_TRUE(Pump([&] { return Count("closed") == 1; })) << Journal();
  EXPECT_TRUE(world.log().Contains("The game server's packet was refused: undecodable"));
  EXPECT_EQ(socket.state(), GameSocket::Status::IDLE);
  ASSERT_TRUE(ConnectToPeer()) << "later frames go on";
}

TEST_F(GameSocketTest, TheSigningCodeIsNeverLogged) {
  ASSERT_TRUE(ConnectToPeer());
  socket.Send(B("hello"));
  // Waits for both replies, so that connecting, signing, receiving and closing have all had their
  // chance to write to the log before it is searched.
  ASSERT_TRUE(Pump([&] { return journal.size() >= 3; }));
  socket.Close();
  EXPECT_FALSE(world.log().Contains(Build::kMessCode)) << world.log().Dump();
}

}  // namespace
}  // namespace OmbrelClient::Net
