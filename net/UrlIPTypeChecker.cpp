/*
 * Resolves a host text by one of two routes. Text holding a dotted IPv4 group goes to GetIPType,
 * which splits the tagged string built by GetIPv6; other text goes to DNS through GetIPAddress,
 * for IPv6 first and then for IPv4 if that gave nothing. CheckUrl writes the outcome back through
 * its two reference parameters.
 */
#include "net/UrlIPTypeChecker.h"

#include <regex>

#include "engine/base/Log.h"

namespace OmbrelClient::Net {

using engine::AddressFamily;

void UrlIPTypeChecker::CheckUrl(AddressFamily& addressFamily, std::string& serverHost) {
  if (IsIPAddress(serverHost)) {
    std::string address;
    AddressFamily family = addressFamily;
    GetIPType(serverHost, address, family);
    if (!address.empty()) serverHost = address;
    addressFamily = family;
  } else {
    std::optional<std::string> found = GetIPAddress(serverHost, ADDRESSFAM::IPv6);
    if (found && !found->empty()) {
      addressFamily = AddressFamily::InterNetworkV6;
    } else {
      // This route does not write addressFamily, so an IPv4 result keeps the family passed in; the
      // caller has to pass InterNetwork for address and family to agree.
      found = GetIPAddress(serverHost, ADDRESSFAM::IPv4);
    }
    // Both forms of failure, nullopt and empty text, end here before serverHost is overwritten.
    if (!found || found->empty()) {
      engine::Debug::LogError("Can't get IP address");
      return;
    }
    serverHost = *found;
  }
  engine::Debug::LogError(std::string("addressFamily  ") + engine::AddressFamilyName(addressFamily));
  engine::Debug::LogError("serverHost  " + serverHost);
}

bool UrlIPTypeChecker::IsIPAddress(const std::string& data) {
  static const std::regex literal(R"(\b\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}\b)");
  return std::regex_search(data, literal);
}

void UrlIPTypeChecker::GetIPType(const std::string& serverIp, std::string& newServerIp, AddressFamily& IPType) {
  IPType = AddressFamily::InterNetwork;
  newServerIp = serverIp;
  try {
    const std::string text = GetIPv6(serverIp);
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at; (at = text.find("&&", from)) != std::string::npos; from = at + 2)
      pieces.push_back(text.substr(from, at - from));
    pieces.push_back(text.substr(from));
    if (pieces.size() >= 2 && pieces[1] == "ipv6") {
      newServerIp = pieces[0];
      IPType = AddressFamily::InterNetworkV6;
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("GetIPv6 error: ") + e.what());
    IPType = AddressFamily::InterNetwork;
    newServerIp = serverIp;
  }
}

std::string UrlIPTypeChecker::GetIPv6(const std::string& host) { return host + "&&ipv4"; }

std::optional<std::string> UrlIPTypeChecker::GetIPAddress(const std::string& hostName, ADDRESSFAM AF) {
  if ((AF == ADDRESSFAM::IPv6 && !engine::Dns::OSSupportsIPv6()) || hostName.empty()) return std::nullopt;
  const AddressFamily wanted = AF == ADDRESSFAM::IPv6 ? AddressFamily::InterNetworkV6 : AddressFamily::InterNetwork;
  std::string result;
  try {
    for (const engine::HostAddress& a : engine::Dns::GetHostAddresses(hostName))
      if (a.family == wanted) result = a.text;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("GetIPAddress error: ") + e.what());
    return std::string();
  }
  return result;
}

}  // namespace OmbrelClient::Net
