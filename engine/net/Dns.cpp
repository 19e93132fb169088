/*
 * Answers a host lookup from the first source that knows it: the current engine's table, the text
 * itself when it is an address literal, then the system resolver. The table and the IPv6 override
 * sit in one DnsPart under one mutex. That mutex is released before the system is asked, so a slow
 * lookup does not hold up other threads that use the table.
 */
#include "engine/net/Dns.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include <asio/ip/address.hpp>

#include "engine/base/EngineContext.h"
#include "engine/net/SocketException.h"

namespace engine {

namespace {
struct DnsPart : EngineContext::Part {
  std::mutex mutex;
  std::map<std::string, std::vector<HostAddress>> hosts;
  // Empty means that the system is asked.
  std::optional<bool> supportsIPv6;
};
DnsPart& P() { return EngineContext::Of<DnsPart>("Dns"); }
}  // namespace

const char* AddressFamilyName(AddressFamily family) {
  return family == AddressFamily::InterNetworkV6 ? "InterNetworkV6" : "InterNetwork";
}

std::vector<HostAddress> Dns::GetHostAddresses(const std::string& host) {
  {
    DnsPart& p = P();
    std::lock_guard lock(p.mutex);
    auto it = p.hosts.find(host);
    // The list is copied while the lock is held, so a later SetHostAddresses cannot change what
    // the caller got.
    if (it != p.hosts.end()) return it->second;
  }
  std::vector<HostAddress> out;
  std::error_code ec;
  // A parse error only means that the text is a name. A literal comes back in normal form:
  // "0:0:0:0:0:0:0:1" gives "::1".
  const asio::ip::address literal = asio::ip::make_address(host, ec);
  if (!ec) {
    out.push_back({literal.is_v6() ? AddressFamily::InterNetworkV6 : AddressFamily::InterNetwork, literal.to_string()});
    return out;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address
  addrinfo* list = nullptr;
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
  // The code here is a getaddrinfo error, not an errno value.
  if (rc != 0) throw SocketException(gai_strerror(rc), rc);
  for (addrinfo* a = list; a; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a->ai_family == AF_INET &&
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text))
      out.push_back({AddressFamily::InterNetwork, text});
    else if (a->ai_family == AF_INET6 &&
             inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text))
      out.push_back({AddressFamily::InterNetworkV6, text});
  }
  // The texts were copied into out, so the list can go.
  freeaddrinfo(list);
  return out;
}

bool Dns::OSSupportsIPv6() {
  {
    DnsPart& p = P();
    std::lock_guard lock(p.mutex);
    if (p.supportsIPv6) return *p.supportsIPv6;
  }
  const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void Dns::SetHostAddresses(const std::string& host, std::vector<HostAddress> addresses) {
  DnsPart& p = P();
  std::lock_guard lock(p.mutex);
  p.hosts[host] = std::move(addresses);
}

void Dns::set_supportsIPv6(std::optional<bool> value) {
  DnsPart& p = P();
  std::lock_guard lock(p.mutex);
  p.supportsIPv6 = value;
}

}  // namespace engine
