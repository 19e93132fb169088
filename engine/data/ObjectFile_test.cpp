/*
 * Runs the template and scene reader on JSON text held in the tests and on files in a temporary
 * directory. The cases cover the tree a good file gives, the error text for a bad one, the nesting
 * limit, and the rule that a failed file leaves the scene as it was. Probe is the component being
 * loaded: its fields show what the reader set, and its journal shows when objects woke. The
 * fixture builds a world and calls Reset before each test body, because the tests compare the
 * whole journal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/JsonVariant.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/Probe_test.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace engine::test {
namespace {

class ObjectFileTest : public ::testing::Test {
 protected:
  // The JSON below names Probe by type, so it has to be registered before a file is parsed; an
  // unknown type is a format error.
  void SetUp() override {
    Probe::Register();
    Probe::Reset();
  }
  World world;
};

// The $ref points forward to Flag, which comes later in the text, so it can be resolved only after
// the children are read. The type is written once with its namespace and once without, and both
// must find the same class.
const char* kTemplate = R"({
  "name": "Tower", "tag": "Building", "layer": "Ground",
  "transform": { "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2] },
  "components": [ { "type": "engine.test.Probe", "fields": { "label": "tower", "value": 5, "target": { "$ref": "Tower/Top/Flag" } } } ],
  "children": [
    { "name": "Top", "active": false, "children": [ { "name": "Flag", "components": [ { "type": "Probe", "enabled": false } ] } ] }
  ]
})";

TEST_F(ObjectFileTest, TemplateLoadsIntoAnObjectTreeWithFields) {
  auto t = ObjectFile::ParseTemplate(kTemplate, "Tower.prefab.json");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isTemplate());
  EXPECT_EQ(t->tag(), "Building");
  EXPECT_EQ(t->layer(), LayerMask::NameToLayer("Ground"));
  EXPECT_EQ(t->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t->transform()->localScale(), Vector3(2, 2, 2));
  auto p = t->GetComponent<Probe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->label, "tower");
  EXPECT_EQ(p->value, 5);
  auto flag = t->transform()->Find("Top/Flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(p->target.raw(), flag->gameObject());
  EXPECT_FALSE(t->transform()->Find("Top")->gameObject()->activeSelf());
  EXPECT_FALSE(flag->gameObject()->GetComponent<Probe>()->enabled());
  EXPECT_TRUE(Probe::journal->lines.empty()) << "a template is never woken";
}

// Each case pairs a text with a piece of the message it must give. The large integers would turn
// into small ones if cut to 32 bits, 4294967296 into 0 and -4294967265 into 31, which a wrapping
// reader could take for ordinary values.
TEST_F(ObjectFileTest, MalformedFilesGiveAClearErrorNamingTheFileAndMakeNoObject) {
  struct Case {
    const char* json;
    const char* expect;
  } cases[] = {
      {"{ \"name\": \"x\", ", "malformed JSON"},
      {"[1, 2]", "a template must be one JSON object"},
      {R"({"name": 5})", "\"name\" must be a string"},
      {R"({"name": "x", "tag": "NoSuchTag"})", "tag \"NoSuchTag\" is not defined"},
      {R"({"name": "x", "layer": "NoSuchLayer"})", "layer \"NoSuchLayer\" is not defined"},
      {R"({"name": "x", "colour": 1})", "unknown member \"colour\""},
      {R"({"name": "x", "transform": {"position": [1, 2]}})", "\"position\" must be an array of 3 numbers"},
      {R"({"name": "x", "components": [{"type": "NoSuchType"}]})", "unknown component type \"NoSuchType\""},
      {R"({"name": "x", "components": [{"type": "Probe", "fields": {"nope": 1}}]})", "Probe has no field \"nope\""},
      {R"({"name": "x", "components": [{"type": "Probe", "fields": {"value": "abc"}}]})", "Probe.value"},
      {R"({"name": "x", "components": [{"type": "Probe", "fields": {"target": {"$ref": "x/Missing"}}}]})",
       "reference to a missing object \"x/Missing\""},
      {R"({"name": "x", "components": [{"type": "Probe", "fields": {"target": {"$asset": "nothing"}}}]})",
       "missing asset \"nothing\""},
      {R"({"name": "x", "children": {}})", "\"children\" must be an array"},
      // Numbers outside an integer field's range are no wrapped value.
      {R"({"name": "x", "layer": 4294967296})", "layer 4294967296 is not defined"},
      {R"({"name": "x", "layer": -4294967265})", "layer -4294967265 is not defined"},
      {R"({"name": "x", "components": [{"type": "Probe", "fields": {"value": 4294967296}}]})",
       "Probe.value: the number 4294967296 is outside the range"},
      {R"({"name": "x", "components": [{"type": "Probe", "fields": {"value": -1e300}}]})", "Probe.value"},
      {R"({"name": "x", "components": [{"type": "Probe", "fields": {"value": "NaN"}}]})", "Probe.value"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.json);
    Probe::Reset();
    try {
      ObjectFile::ParseTemplate(c.json, "Bad.prefab.json");
      ADD_FAILURE() << "no error";
    } catch (const FormatException& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("Bad.prefab.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    }
    EXPECT_TRUE(Probe::journal->lines.empty());
  }
}

// n must not be negative: the cast for reserve would turn it into a huge size. Zero gives an empty
// string.
std::string Repeat(const std::string& text, int n) {
  std::string out;
  out.reserve(text.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// A tree of `levels` objects, each the only child of the one before.
std::string NestedChildren(int levels) {
  // Wraps the leaf levels - 1 times: 3 gives two opening pieces, the leaf and two closing ones,
  // and 1 gives the leaf alone.
  return Repeat(R"({"name": "n", "children": [)", levels - 1) + R"({"name": "leaf"})" + Repeat("]}", levels - 1);
}

// Each wrapped level adds an object and an array, so 10000 objects make 2 * 9999 + 1 = 19999
// levels of JSON. The reader has to refuse such text with FormatException; an exhausted stack
// could not be caught here.
TEST_F(ObjectFileTest, NestingPastTheLimitIsTheFormatErrorOfTheFile) {
  const std::string deepField = Repeat("[", 30000) + Repeat("]", 30000);
  struct Case {
    const char* what;
    std::string json;
    bool scene;
  } cases[] = {
      {"10000 nested children", NestedChildren(10000), false},
      {"30000 nested arrays in a field",
       R"({"name": "x", "components": [{"type": "Probe", "fields": {"label": )" + deepField + "}}]}", false},
      {"a scene of 10000 nested children", R"({"objects": [)" + NestedChildren(10000) + "]}", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      if (c.scene)
        ObjectFile::ParseScene(c.json, "Deep.json", world.scenes().activeScene());
      else
        ObjectFile::ParseTemplate(c.json, "Deep.prefab.json");
      ADD_FAILURE() << "no error";
    } catch (const FormatException& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find(c.scene ? "Deep.json: " : "Deep.prefab.json: "), std::string::npos) << msg;
      EXPECT_NE(msg.find("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"), std::string::npos) << msg;
    }
  }
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 0);

  // Up to the limit a file reads whole: 255 nested children are 511 levels of JSON.
  auto tree = ObjectFile::ParseTemplate(NestedChildren(256), "AtTheLimit.prefab.json");
  int depth = 1;
  for (Ref<Transform> t(tree->transform()); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, 256);
}

TEST_F(ObjectFileTest, SceneFileMakesAndWakesAllObjectsOrNone) {
  Scene& scene = world.scenes().activeScene();
  const char* good = R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {"label": "a", "target": {"$ref": "B"}}}]},
    {"name": "B", "components": [{"type": "Probe", "fields": {"label": "b"}}]}
  ]})";
  ObjectFile::ParseScene(good, "Good.json", scene);
  ASSERT_EQ(scene.rootCount(), 2);
  // The prefix of each line is the label from the file, which Awake can know only if the field was
  // set by then.
  EXPECT_EQ(Probe::journal->lines, (std::vector<std::string>{"a:Awake@0", "a:OnEnable@0", "b:Awake@0", "b:OnEnable@0"}))
      << "fields are set before the objects wake";
  EXPECT_EQ(GameObject::Find("A")->GetComponent<Probe>()->target, GameObject::Find("B"));

  // C is valid and comes before the faulty D, so this also shows that objects already read are
  // dropped with the failed file.
  const char* bad = R"({"objects": [ {"name": "C"}, {"name": "D", "components": [{"type": "Nope"}]} ]})";
  try {
    ObjectFile::ParseScene(bad, "Bad.json", scene);
    ADD_FAILURE() << "no error";
  } catch (const FormatException& e) {
    EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos);
  }
  EXPECT_EQ(scene.rootCount(), 2) << "a failed file adds nothing";
  EXPECT_FALSE(GameObject::Find("C"));
}

TEST_F(ObjectFileTest, MissingSceneFileIsAnErrorAndLeavesNoObjects) {
  std::string dir = World::TempDir("scenes");
  // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
  // closes the file before LoadScene reads it.
  std::ofstream(std::filesystem::path(dir) / "Broken.json") << "{ \"objects\": [ {\"name\": ";
  EXPECT_THROW(ObjectFile::LoadScene(dir + "/Missing.json", world.scenes().activeScene()), IOException);
  try {
    ObjectFile::LoadScene(dir + "/Broken.json", world.scenes().activeScene());
    ADD_FAILURE();
  } catch (const FormatException& e) {
    EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos);
  }
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 0);
  // Expectations do not end a test, so the directory is removed even when one of them fails.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
