#pragma once
// Turns the game server's host text into the address to connect to and the
// socket's address family: a dotted IPv4 literal is used as it is; a host
// name is looked up (blocking, on the calling thread: the main thread inside
// GameSocket::Connect), preferring IPv6 when the system supports it and taking
// the last address of the chosen family. Every line it logs goes to the
// engine log at error level, the successful resolution's too.
#include <optional>
#include <string>

#include "engine/net/Dns.h"

namespace OmbrelClient::Net {

class UrlIPTypeChecker {
 public:
  enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

  // In-out: on entry the family to keep when nothing better is found and the
  // host text; on return the address text and its family. A host that
  // resolves to nothing keeps its text and the family given.
  static void CheckUrl(engine::AddressFamily& addressFamily, std::string& serverHost);
  // Whether the text contains a dotted IPv4 literal (groups not compared with 255).
  static bool IsIPAddress(const std::string& data);
  // The address and family of a literal; "<address>&&ipv6" asks for IPv6.
  static void GetIPType(const std::string& serverIp, std::string& newServerIp, engine::AddressFamily& IPType);
  static std::string GetIPv6(const std::string& host);
  // The last address of the family asked; "" when there is none or the lookup
  // fails (logged); nullopt for IPv6 on a system without it, or an empty host.
  static std::optional<std::string> GetIPAddress(const std::string& hostName, ADDRESSFAM AF);
};

}  // namespace OmbrelClient::Net
