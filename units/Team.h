#pragma once
// Team: one side of a battle with its relations to the teams of the table it
// belongs to (held weakly: the table owns its teams). Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "units/Relation.h"

namespace OmbrelClient::Character {

class Team {
 public:
  Team(int32_t id, std::string txt) : ID(id), name(std::move(txt)) {}

  int32_t ID;
  std::string name;
  std::vector<std::weak_ptr<Team>> teams;
  std::vector<Relation> relations;

  void setRelation(std::vector<std::weak_ptr<Team>> ts, std::vector<Relation> rs) {
    teams = std::move(ts);
    relations = std::move(rs);
  }
  // The relation to the first listed team with otherTeam's ID; Hostility for
  // none, or when no listed team has that ID.
  Relation getRelation(const std::shared_ptr<Team>& otherTeam) const { return getRelation(otherTeam.get()); }
  Relation getRelation(const Team* otherTeam) const;
};

}  // namespace OmbrelClient::Character
