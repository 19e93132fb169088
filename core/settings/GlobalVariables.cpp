/*
 * Keeps a set of shared variables in a single part of the client context and hands out references
 * to its fields. Every accessor takes the same path: it asks the context for the part and returns
 * one member, so readers and writers within a client meet at the same storage. The initial values
 * in the struct are what a reader sees before anyone writes.
 */
#include "core/settings/GlobalVariables.h"

#include "core/context/ClientContext.h"

namespace OmbrelClient::Framework {

namespace {
// GlobalVariables's class-wide fields, one set per client.
struct GlobalVariablesStatics : ClientContext::Part {
  // Starts empty.
  std::string fabaoChipId;
  engine::Vector3 bossPosition{0, 0, 0};
  // Chapter and level both start at 1, not 0.
  int32_t prefabChapter = 1;
  int32_t prefabLevel = 1;
  bool mark = true;
  float WhenLogin = 0;
  // Has no initialiser here, so its starting value is whatever DateTime's default constructor
  // sets.
  OmbrelClient::Utils::DateTime whenLogin_Time;
  float Arena_WhenGetCooltime = 0;
  float Shop_WhenGetItems_1 = 0;
  float Shop_WhenGetItems_2 = 0;
  float Shop_WhenGetItems_3 = 0;
  float Shop_WhenGetItems_4 = 0;
  float Shop_WhenGetItems_5 = 0;
  float Shop_WhenGetItems_6 = 0;
  float Shop_WhenGetItems_7 = 0;
  float PropertySkillTime = 0;
  bool isExit = false;
  // Starts true, as do mark and useCommonSDK; the other two flags start false.
  bool needCheckUpdate = true;
  float pixelHeight = 0;
  float pixelWidth = 0;
  bool useSDK = false;
  bool useCommonSDK = true;
};
// The single way to the storage. The part is looked up on each call and not cached in a static,
// which would tie all clients to the first one's values.
GlobalVariablesStatics& GlobalVariablesStaticsOf() { return ClientContext::Of<GlobalVariablesStatics>(); }
}  // namespace

// Returns the field itself and not a copy, as do the accessors below: after prefabLevel() = 3 the
// next prefabLevel() in the same client gives 3. No accessor checks or limits what is written.
std::string& GlobalVariables::fabaoChipId() { return GlobalVariablesStaticsOf().fabaoChipId; }
engine::Vector3& GlobalVariables::bossPosition() { return GlobalVariablesStaticsOf().bossPosition; }
int32_t& GlobalVariables::prefabChapter() { return GlobalVariablesStaticsOf().prefabChapter; }
int32_t& GlobalVariables::prefabLevel() { return GlobalVariablesStaticsOf().prefabLevel; }
bool& GlobalVariables::mark() { return GlobalVariablesStaticsOf().mark; }
float& GlobalVariables::WhenLogin() { return GlobalVariablesStaticsOf().WhenLogin; }
OmbrelClient::Utils::DateTime& GlobalVariables::whenLogin_Time() { return GlobalVariablesStaticsOf().whenLogin_Time; }
float& GlobalVariables::Arena_WhenGetCooltime() { return GlobalVariablesStaticsOf().Arena_WhenGetCooltime; }
float& GlobalVariables::Shop_WhenGetItems_1() { return GlobalVariablesStaticsOf().Shop_WhenGetItems_1; }
float& GlobalVariables::Shop_WhenGetItems_2() { return GlobalVariablesStaticsOf().Shop_WhenGetItems_2; }
float& GlobalVariables::Shop_WhenGetItems_3() { return GlobalVariablesStaticsOf().Shop_WhenGetItems_3; }
float& GlobalVariables::Shop_WhenGetItems_4() { return GlobalVariablesStaticsOf().Shop_WhenGetItems_4; }
float& GlobalVariables::Shop_WhenGetItems_5() { return GlobalVariablesStaticsOf().Shop_WhenGetItems_5; }
float& GlobalVariables::Shop_WhenGetItems_6() { return GlobalVariablesStaticsOf().Shop_WhenGetItems_6; }
float& GlobalVariables::Shop_WhenGetItems_7() { return GlobalVariablesStaticsOf().Shop_WhenGetItems_7; }
float& GlobalVariables::PropertySkillTime() { return GlobalVariablesStaticsOf().PropertySkillTime; }
bool& GlobalVariables::isExit() { return GlobalVariablesStaticsOf().isExit; }
bool& GlobalVariables::needCheckUpdate() { return GlobalVariablesStaticsOf().needCheckUpdate; }
float& GlobalVariables::pixelHeight() { return GlobalVariablesStaticsOf().pixelHeight; }
float& GlobalVariables::pixelWidth() { return GlobalVariablesStaticsOf().pixelWidth; }
bool& GlobalVariables::useSDK() { return GlobalVariablesStaticsOf().useSDK; }
bool& GlobalVariables::useCommonSDK() { return GlobalVariablesStaticsOf().useCommonSDK; }

}  // namespace OmbrelClient::Framework
