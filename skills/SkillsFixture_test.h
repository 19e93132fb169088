#pragma once
// Test fixture of the skill components: the sample configuration tables, the
// task runner, small skill rows of the tests' own, and sample heroes whose
// skill id arrays the test chooses, initialised so that their skills exist.
#include <string>
#include <vector>

#include "config_data/SampleTables_test.h"
#include "core/bus/MobaMessageManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"
#include "skills/HeroAttackController.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"

namespace OmbrelClient::Skills::test {

class SkillsTest : public Core::Model::test::SampleTablesTest {
 protected:
  using Ids = std::vector<std::string>;

  void SetUp() override {
    SampleTablesTest::SetUp();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    // Attacks at slots 0..2 (before 0.2 s, in 0.3 s, end 0.1 s; the in-phase
    // yields to Initiative), skills at slots 1 and 2 (two at slot 2), a
    // passive at slot 0, a common skill, and an attack row with no trigger.
    for (int i = 0; i < 3; ++i)
      Row("a" + std::to_string(i), "{skill_type = 1, skill_trigger = 1, skill_index = " + std::to_string(i) +
                                       ", skill_phase = '0.2,0.3,0.1', interrupt = 1, cd = '0.8'}");
    Row("s1", "{skill_type = 2, skill_trigger = 1, skill_index = 1, skill_phase = '0.1,0.5,0.2', interrupt = 2, "
              "cd = '6'}");
    Row("s2", "{skill_type = 2, skill_trigger = 2, skill_index = 2, skill_phase = '0.1,0.1,0.1', cd = '3'}");
    Row("s2b", "{skill_type = 2, skill_trigger = 4, skill_index = 2}");
    Row("p0", "{skill_type = 2, skill_trigger = 3, skill_index = 0}");
    Row("c1", "{skill_type = 2, skill_trigger = 1, skill_index = 5}");
  }

  void Row(const std::string& id, const std::string& fields) {
    Lua("ConfigTables.SysSkillMainVo['" + id + "'] = " + fields);
  }

  // A sample hero with these arrays and a hero attack controller, initialised.
  engine::Ref<Character::Hero> Unit(Ids attacks, Ids skills, Ids cskills = {}) {
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                                "/sample/templates/SampleHero.prefab.json");
    auto unit = engine::Instantiate(tpl)->GetComponent<Character::Hero>();
    unit->unique_id = ++nextId;
    unit->attacks = std::move(attacks);
    unit->skills = std::move(skills);
    unit->cskills = std::move(cskills);
    unit->atkController = unit->FacadeUnitComponentManager()->AddUnitComponent<HeroAttackController>();
    unit->UnitInit();
    return unit;
  }

  int32_t nextId = 100;
};

}  // namespace OmbrelClient::Skills::test
