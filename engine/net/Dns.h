#pragma once
// Host name lookup and the system's IPv6 support flag, as the platform's
// socket layer offers them. Lookups block the calling thread. Address
// families carry the platform's values (IPv4 2, IPv6 23).
//
// The engine keeps a hosts table: a name given addresses with SetHostAddresses
// is answered from it without asking the system (an entry with no addresses
// answers with an empty list), and set_supportsIPv6 overrides the system's
// flag. Both belong to the current engine (NoEngineException without one),
// so a new engine starts without entries; tests give names exact address lists.
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AddressFamily : int { InterNetwork = 2, InterNetworkV6 = 23 };

// "InterNetwork" or "InterNetworkV6".
const char* AddressFamilyName(AddressFamily family);

struct HostAddress {
  AddressFamily family;
  std::string text;  // "10.0.0.5", "::1"
  bool operator==(const HostAddress&) const = default;
};

class Dns {
 public:
  // Every address of the host, in the order the resolver gives them (one entry
  // per address). An address literal gives itself. Throws SocketException with
  // the resolver's message when the lookup fails.
  static std::vector<HostAddress> GetHostAddresses(const std::string& host);
  // Whether an IPv6 stream socket can be made here.
  static bool OSSupportsIPv6();

  static void SetHostAddresses(const std::string& host, std::vector<HostAddress> addresses);
  static void set_supportsIPv6(std::optional<bool> value);
};

}  // namespace engine
