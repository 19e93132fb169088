#pragma once
// MyEncrypt: the cipher of the enciphered text files. A text is enciphered as
// DES (CBC, PKCS7) over the byte-order mark, its UTF-8 bytes and a line feed,
// written as upper-case hexadecimal. The key and IV come from the 16-character
// key text of the build setting OMBREL_TEXT_CIPHER_KEY (characters 1-8 the
// key, 9-16 the IV, as ASCII bytes); neither is ever logged. Any thread.
//
// Decrypt throws engine::FormatException for text that is not hexadecimal and
// engine::CryptographicException for bytes that do not decipher (wrong key,
// damaged or truncated data, bad padding).
#include <string>

#include "engine/net/Des.h"

namespace OmbrelClient::Net {

class MyEncrypt {
 public:
  static engine::DesBlock EncryptKey();
  static engine::DesBlock EncryptIV();
  static std::string Encrypt(const std::string& text);
  // The first line of the deciphered text (the whole text without a line break).
  static std::string Decrypt(const std::string& hexText);
  // 32 lower-case hexadecimal digits.
  static std::string Md5Encrypt(const std::string& text);
};

}  // namespace OmbrelClient::Net
