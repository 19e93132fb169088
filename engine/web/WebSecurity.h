#pragma once
// The TLS settings of the web layer, kept by the current engine
// (NoEngineException without one); a request takes them when it starts. Certificate chains and host
// names are always verified against the trusted roots (the system's, or the
// CA file set here); the validation callback can reject a certificate that
// passed those checks, never accept one that failed them.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class SslPolicyErrors : int32_t {
  None = 0,
  RemoteCertificateNotAvailable = 1,
  RemoteCertificateNameMismatch = 2,
  RemoteCertificateChainErrors = 4,
};

// What the validation callback sees of the server's certificate.
struct ServerCertificate {
  std::string host;     // the host name or address that was asked for
  std::string subject;  // RFC 2253 text
  std::string issuer;
  SslPolicyErrors policyErrors = SslPolicyErrors::None;
};

class WebSecurity {
 public:
  using ValidationCallback = std::function<bool(const ServerCertificate&)>;

  // A PEM file of trusted roots used instead of the system's; "" restores them.
  static std::string caFile();
  static void set_caFile(std::string path);

  // Consulted for the download client's (WebClient's) connections, on their
  // transfer threads (the callback taken when the download started). Empty: no extra check. An exception counts as a rejection.
  static ValidationCallback ServerCertificateValidationCallback();
  static void set_ServerCertificateValidationCallback(ValidationCallback callback);
};

}  // namespace engine
