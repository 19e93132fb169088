/*
 * Runs lookups through literals, the system resolver and the engine's table, then checks that a
 * second engine starts with an empty table. An EngineContext must exist first, because the table
 * belongs to it.
 */
#include "engine/net/Dns.h"

#include <gtest/gtest.h>

#include "engine/base/EngineContext.h"
#include "engine/net/SocketException.h"

namespace engine {
namespace {

using AF = AddressFamily;

TEST(Dns, LiteralsSystemNamesAndTheEnginesHostsTable) {
  EngineContext engine;
  EXPECT_EQ(Dns::GetHostAddresses("10.0.0.5"), (std::vector<HostAddress>{{AF::InterNetwork, "10.0.0.5"}}));
  EXPECT_EQ(Dns::GetHostAddresses("::1"), (std::vector<HostAddress>{{AF::InterNetworkV6, "::1"}}));
  bool loopback = false;
  // The system may list ::1 for localhost as well, so one matching entry is enough.
  for (const HostAddress& a : Dns::GetHostAddresses("localhost")) loopback |= a.text == "127.0.0.1";
  EXPECT_TRUE(loopback);
  // The top-level name "invalid" is reserved and never resolves.
  EXPECT_THROW(Dns::GetHostAddresses("no-such-host.invalid"), SocketException);

  const std::vector<HostAddress> list = {{AF::InterNetwork, "10.0.0.1"}, {AF::InterNetworkV6, "fe80::1"}};
  Dns::SetHostAddresses("game.example", list);
  EXPECT_EQ(Dns::GetHostAddresses("game.example"), list);
  // The system resolved this name above, so an empty answer can only come from the table.
  Dns::SetHostAddresses("localhost", {});
  EXPECT_TRUE(Dns::GetHostAddresses("localhost").empty()) << "the table answers before the system";
  Dns::set_supportsIPv6(false);
  EXPECT_FALSE(Dns::OSSupportsIPv6());
  Dns::set_supportsIPv6(std::nullopt);
  {
    EngineContext next;
    EXPECT_THROW(Dns::GetHostAddresses("game.example"), SocketException) << "a new engine has no entries";
  }
}

}  // namespace
}  // namespace engine
