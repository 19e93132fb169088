/*
 * Drives a DevServer over loopback HTTP and checks what it serves, refuses and reports about
 * itself. The fixture lays out two temporary trees, one served and one beside it whose contents
 * must stay unreachable, then starts the server and a client that sends paths unaltered. Tests ask
 * through that client unless they need their own time-outs, raw sockets or a second server run.
 * The word "secret" marks the outside content, which must not turn up in a response.
 */
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/platform/TempFolder.h"

namespace ombrel::tools {
namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders first, as ofstream does not. Binary mode keeps the bytes as
// given, and the temporary stream is closed at the end of the statement, so the file is complete
// on return.
void Write(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

class DevServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(outside / "secret.txt", "secret");
    Write(root / "assetbundles/android/release/g1/client_version.txt", "1.0.1");
    // The explicit length 4 is needed: the text begins with a zero byte, so the literal alone
    // would make an empty string.
    Write(root / "data/raw.bin", std::string("\x00\x01\x00z", 4));
    // Starts with the UTF-8 byte order mark EF BB BF, which the server has to accept, and lists
    // "2" before "1", so that a reply with sorted keys can be told from one that keeps the file's
    // order.
    Write(root / "serverlist/g1/serverlist.txt",
          "\xEF\xBB\xBF{\"2\":{\"groupid\":\"2\",\"host\":\"h2\",\"port\":\"1\"},"
          "\"1\":{\"groupid\":\"1\",\"host\":\"h1\",\"port\":\"2\"}}");
    Write(root / "serverlist/bad/serverlist.txt", "[not an object");
    fs::create_symlink(outside.path() + "/secret.txt", root / "link.txt");
    // A server list folder that is a link out of the tree.
    Write(outside / "list/serverlist.txt", R"({"9":{"groupid":"9","host":"secret","port":"9"}})");
    fs::create_directory_symlink(outside / "list", root / "serverlist/linked");
    // Inside links are followed.
    fs::create_symlink(root / "data/raw.bin", root / "data/alias.bin");
    port = server.start(root.path());
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_url_encode(false);  // send the paths exactly as written
  }

  engine::TempFolder root{"devserver-root"};
  engine::TempFolder outside{"devserver-outside"};
  DevServer server;
  int port = 0;
  // Declared last and so destroyed first: the client goes before the server, and the server before
  // the two folders.
  std::unique_ptr<httplib::Client> client;
};

TEST_F(DevServerTest, ServesTheTreeByPath) {
  EXPECT_GT(port, 0);
  EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(port));
  auto version = client->Get("/assetbundles/android/release/g1/client_version.txt?v=20240101120000");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->status, 200);
  EXPECT_EQ(version->body, "1.0.1");
  for (const char* path : {"/data/raw.bin", "/data/alias.bin"}) {
    auto raw = client->Get(path);
    ASSERT_TRUE(raw) << path;
    EXPECT_EQ(raw->body, std::string("\x00\x01\x00z", 4)) << path;
  }
  // Sent in pieces: a file of several pieces arrives whole, with its length.
  std::string big(3 * 65536 + 123, '\0');
  // The pattern repeats after 251 bytes, which does not divide 65536 (remainder 25), so repeating
  // or swapping pieces of that size changes the content.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  Write(root / "data/big.bin", big);
  auto whole = client->Get("/data/big.bin");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->get_header_value("Content-Length"), std::to_string(big.size()));
  EXPECT_TRUE(whole->body == big);
  // In turn a missing file, a folder, the root itself and a link whose target lies outside:
  // folders get no listing, and the link is answered like a file that is not there.
  for (const char* path : {"/data/none.bin", "/data", "/", "/link.txt"}) {
    auto r = client->Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
  }
}

TEST_F(DevServerTest, RejectsPathsThatLeaveTheRoot) {
  const std::string escape = "/../" + fs::path(outside.path()).filename().string() + "/secret.txt";
  // Plain dots, percent-encoded dots, slash and backslash, a doubly encoded form (%252e becomes
  // %2e after one decoding) and an absolute path. The last two entries name a file inside the root
  // but hold a "." or an empty segment, and are refused as well.
  for (std::string path : {escape, std::string("/data/../../secret.txt"), std::string("/%2e%2e/secret.txt"),
                           std::string("/%2E%2E%2Fsecret.txt"), std::string("/..%5csecret.txt"),
                           std::string("/%252e%252e/secret.txt"), "/" + outside.path() + "/secret.txt",
                           std::string("/./data/raw.bin"), std::string("/data//raw.bin")}) {
    auto r = client->Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_NE(r->status, 200) << path;
    // Most of the requested paths contain the word too, so an error body that echoed the path
    // would fail here.
    EXPECT_EQ(r->body.find("secret"), std::string::npos) << path;
  }
  EXPECT_EQ(DevServer::MapPath("/srv", "/a/b.txt"), std::optional<std::string>("/srv/a/b.txt"));
  // A path must begin with a slash, and dots are judged after decoding, so %2e%2e counts as "..".
  EXPECT_EQ(DevServer::MapPath("/srv", "a/b.txt"), std::nullopt);
  EXPECT_EQ(DevServer::MapPath("/srv", "/a/%2e%2e"), std::nullopt);
}

TEST_F(DevServerTest, AnswersTheServerConfigurationWithItselfAsContentServer) {
  struct Case {
    std::string query;
    nlohmann::ordered_json serverlist;
  } cases[] = {
      {"bundleID=com.x&platform=android&bundleName=game&groupbase=g1",
       nlohmann::ordered_json::parse(R"({"2":{"groupid":"2","host":"h2","port":"1"},)"
                                     R"("1":{"groupid":"1","host":"h1","port":"2"}})")},
      {"groupbase=unknown", nlohmann::ordered_json::object()},
      {"groupbase=bad", nlohmann::ordered_json::object()},
      {"groupbase=..", nlohmann::ordered_json::object()},
      {"groupbase=linked", nlohmann::ordered_json::object()},
      {"", nlohmann::ordered_json::object()},
  };
  // An unknown, unparsable, out-of-tree or absent group still gets status 200, with an empty
  // server list.
  for (auto& c : cases) {
    auto r = client->Get("/gameapi/openserver/getServerAll?" + c.query);
    ASSERT_TRUE(r) << c.query;
    EXPECT_EQ(r->status, 200);
    // ordered_json keeps the insertion order, so comparing the dumps fixes the order of the keys
    // as well as their values.
    nlohmann::ordered_json expected = {
        {"data", {{"cdn", server.baseUrl() + "/"}, {"hotUpdate", "1"}, {"serverlist", c.serverlist}}}};
    EXPECT_EQ(r->body, expected.dump()) << c.query;
  }
  server.set_hotUpdate("0");
  auto r = client->Get("/gameapi/openserver/getServerAll?groupbase=g1");
  ASSERT_TRUE(r);
  EXPECT_EQ(nlohmann::json::parse(r->body)["data"]["hotUpdate"], "0");

  // With a development game server, every listed server is that one.
  server.set_gameServer("127.0.0.1", 7123);
  // The entries and their groupid stay as in the file; host and port are replaced, the port as the
  // text "7123".
  r = client->Get("/gameapi/openserver/getServerAll?groupbase=g1");
  ASSERT_TRUE(r);
  EXPECT_EQ(nlohmann::ordered_json::parse(r->body)["data"]["serverlist"],
            nlohmann::ordered_json::parse(R"({"2":{"groupid":"2","host":"127.0.0.1","port":"7123"},)"
                                          R"("1":{"groupid":"1","host":"127.0.0.1","port":"7123"}})"));
}

// Connections that send nothing hold a worker only until the read time-out;
// two dozen of them, more than any machine's default pool, leave requests
// answered meanwhile.
TEST_F(DevServerTest, SilentConnectionsNeitherBlockOtherRequestsNorStayOpen) {
  std::vector<int> silent;
  for (int i = 0; i < 24; ++i) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The 12 odd connections stop in the middle of a request and the 12 even ones send no byte at
    // all, so both kinds of waiting are covered.
    if (i % 2) { ASSERT_GT(::send(fd, "GET /data/raw.bin HTTP/1.1\r\n", 27, 0), 0); }  // and then nothing more
    silent.push_back(fd);
  }
  httplib::Client other("127.0.0.1", port);
  // Below the server's read time-out of 3 s, with room for a loaded machine.
  other.set_connection_timeout(std::chrono::milliseconds(2500));
  other.set_read_timeout(std::chrono::milliseconds(2500));
  auto r = other.Get("/data/raw.bin");
  ASSERT_TRUE(r) << httplib::to_string(r.error());
  EXPECT_EQ(r->status, 200);
  // The server ends each silent connection itself.
  for (int fd : silent) {
    timeval limit{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char c;
    EXPECT_LE(::recv(fd, &c, 1, 0), 0) << "closed rather than left waiting";
    ::close(fd);
  }
}

TEST_F(DevServerTest, StopsAndStartsAgain) {
  EXPECT_THROW(server.start(root.path()), engine::InvalidOperationException);
  server.stop();
  EXPECT_FALSE(server.running());
  EXPECT_EQ(server.baseUrl(), "");
  EXPECT_FALSE(client->Get("/data/raw.bin"));
  server.stop();  // stopping a stopped server does nothing

  // Asks for the port just given up, which must be free again at once.
  const int again = server.start(root.path(), port);
  EXPECT_EQ(again, port);
  httplib::Client second("127.0.0.1", again);
  auto r = second.Get("/data/raw.bin");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
}

TEST(DevServerStart, RejectsAMissingFolderAndABusyPort) {
  DevServer a, b;
  EXPECT_THROW(a.start("/no/such/folder"), engine::IOException);
  engine::TempFolder root{"devserver"};
  const int port = a.start(root.path());
  // a still listens on the port, so b has to fail, and must not count as running afterwards.
  EXPECT_THROW(b.start(root.path(), port), engine::IOException);
  EXPECT_FALSE(b.running());
}

}  // namespace
}  // namespace ombrel::tools
