/*
 * Creates the record of one held buff from its configuration row and answers how far its period
 * and its duration have run. Create fixes row, caster and identity; OnUpdate then advances two
 * clocks, one for the period, which Reset restarts, and one for the whole life. Duration and
 * probability are formulas, evaluated on first reading and kept.
 */
#include "effects/BuffVo.h"

#include <vector>

#include "config_data/BuffDataMgr.h"
#include "config_data/FormulaDataTool.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Variant.h"
#include "engine/runtime/Time.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

// The counter of buff identities, shared by every buff of the client.
struct BuffVoStatics : ClientContext::Part {
  int32_t assign_id = 0;
};

float Formula(const std::string& text, const engine::Ref<Entity>& target, const engine::Ref<Entity>& caster,
              int32_t skill_level) {
  const std::vector<engine::Variant> params{engine::Variant(skill_level)};
  return Core::Model::FormulaDataTool::GetFormulaParam(text, target, caster, &params);
}

}  // namespace

int32_t BuffVo::JoinUniqueId(int32_t counter, int32_t casterId) {
  // The joined decimal texts as a number, kept to the 32-bit remainder.
  const std::string joined = std::to_string(counter) + std::to_string(casterId);
  // Unsigned arithmetic wraps by definition, where a signed overflow would be undefined and
  // std::stoi would throw.
  uint32_t value = 0;
  bool negative = false;
  for (char c : joined) {
    if (c == '-') {
      negative = true;
      continue;
    }
    value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  // A minus sign anywhere negates the whole number: 12 and -5 join to "12-5" and give -125.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::shared_ptr<BuffVo> BuffVo::Create(const std::string& buff_id, int32_t skill_level,
                                       const engine::Ref<Entity>& casterUnit, int32_t target_type) {
  std::shared_ptr<Core::Model::BuffData> data;
  if (Utils::StringUtils::CheckValid(buff_id)) data = Core::Model::BuffDataMgr::Instance()->GetVo(buff_id, skill_level);
  if (!data) {
    ClientLogger::Error(" BuffVo Error : No Buff !! " + buff_id);
    return nullptr;
  }
  auto vo = std::make_shared<BuffVo>();
  vo->buff_id = buff_id;
  vo->data = std::move(data);
  vo->casterUnit = casterUnit;
  vo->target_type = target_type;
  int32_t& counter = ClientContext::Of<BuffVoStatics>().assign_id;
  vo->unique_id = JoinUniqueId(counter, casterUnit ? casterUnit->unique_id : 0);
  // Advanced only after a successful creation, so an unknown buff uses up no number.
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
  return vo;
}

bool BuffVo::IsEffective() const { return data && data->effective_time > 0; }
// With a period of 0 this is true at once, so it means something only together with IsEffective.
bool BuffVo::IsTimeUp() const { return data && curTime >= data->effective_time; }

// A duration of 0 never ends. The limit itself still counts as held: 2.5 s is over at 2.75, not at
// 2.5.
bool BuffVo::IsOver() {
  const float duration = buff_time();
  return duration != 0 && totalTime > duration;
}

bool BuffVo::IsPermanent() { return buff_time() <= 0; }

void BuffVo::OnUpdate(float deltaTime) {
  curTime += deltaTime;
  totalTime += deltaTime;
}

// totalTime is left alone, so a new period does not lengthen the buff's life.
void BuffVo::Reset() {
  curTime = 0;
  lastTime = engine::Time::time();
}

// -1 marks a value not yet computed. Once read, the duration stays fixed even if the caster's
// attributes change later.
float BuffVo::buff_time() {
  if (m_buff_time == -1 && data) m_buff_time = Formula(data->buff_time, nullptr, casterUnit, data->skill_level);
  return m_buff_time;
}

float BuffVo::probability() {
  if (m_probability == -1 && data) m_probability = Formula(data->probability, nullptr, casterUnit, data->skill_level);
  return m_probability;
}

}  // namespace OmbrelClient::Character
