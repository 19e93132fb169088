/*
 * Parses a compact text into a shared EntityVo, with one layout for heroes and a shorter one for
 * other kinds. A text that fails a check yields null rather than a partly filled record.
 */
#include "units/EntityVoHelper.h"

#include <charconv>

#include "core/text/StringUtils.h"

namespace OmbrelClient::Character {

namespace {
// A decimal integer in the int32 range, with an optional sign; nothing else.
bool ParseInt(const std::string& s, int32_t& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  // Requiring the parse to reach the end rejects "2.5", which stops at the point; a number beyond
  // int32 fails through ec.
  return ec == std::errc() && p == e && b != e;
}
}  // namespace

std::shared_ptr<EntityVo> EntityVoHelper::GetEntityVo(Utils::NullableText npc_config, EntityType type, TeamType team,
                                                      const ModelIdModifier& modelIdModifier) {
  if (!Utils::StringUtils::CheckValid(npc_config)) return nullptr;
  const auto parts = Utils::StringUtils::GetStringValue(npc_config, '|');
  if (type == EntityType::Hero) {
    int32_t ai = 0, level = 0, jinjie = 0, juexing = 0;
    // The size test comes first so that short-circuiting protects the indexing. Parts after the
    // fifth are ignored.
    if (parts.size() < 5 || !ParseInt(parts[1], ai) || !ParseInt(parts[2], level) || !ParseInt(parts[3], jinjie) ||
        !ParseInt(parts[4], juexing))
      return nullptr;
    // The text gives ai second, but the constructor takes it after juexing.
    return std::make_shared<EntityVo>(EntityType::Hero, parts[0], level, jinjie, juexing, ai, PlayerType::Me, 0, 0.0f,
                                      0.0f, 0);
  }
  int32_t ai = 0, pos = 0;
  if (parts.size() < 3 || !ParseInt(parts[1], ai) || !ParseInt(parts[2], pos)) return nullptr;
  std::string id = parts[0];
  if (modelIdModifier) id = modelIdModifier(id, type, team);
  return std::make_shared<EntityVo>(type, id, pos, ai, PlayerType::Me, 0);
}

}  // namespace OmbrelClient::Character
