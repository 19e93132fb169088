/*
 * Exercises the JSON, binary and XML conversions on one registered struct, Stat, through real
 * files and texts. The fixture registers Stat, gives a temporary folder and exposes the log, which
 * the tests count to prove that a failure was reported and how often. Since the counts add up
 * within a test, the order of calls matters wherever a number is expected.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/text/SerializerUtils.h"
#include "engine/base/Exceptions.h"
#include "engine/data/JsonVariant.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/test/World.h"

namespace OmbrelClient::Utils {
namespace {

// Has a field for each kind the record forms carry, plus one they do not. The defaults of the
// first three are unusual values, so a field that was left alone can be told from one set to zero
// or empty.
struct Stat {
  int32_t Count = -1;
  std::string Name = "none";
  float Rate = 0.5f;
  int64_t Big = 0;
  bool On = false;
  uint32_t Mask = 0;
  double Exact = 0;
  engine::Vector3 Where;  // a kind the record forms do not carry
};

class SerializerTest : public ::testing::Test {
 protected:
  // Runs before each test. The registration order is also the order in which dict2class fills the
  // fields, which the partial filling test relies on.
  void SetUp() override {
    engine::TypeRegistry::Class<Stat>("OmbrelClient.Utils.test.Stat")
        .Field("Count", &Stat::Count)
        .Field("Name", &Stat::Name)
        .Field("Rate", &Stat::Rate)
        .Field("Big", &Stat::Big)
        .Field("On", &Stat::On)
        .Field("Mask", &Stat::Mask)
        .Field("Exact", &Stat::Exact)
        .Field("Where", &Stat::Where);
  }
  const engine::TypeInfo& type() { return SerializerUtils::TypeOf<Stat>(); }
  // An unchecked cast: the pointer must come from a conversion that was given type().
  static const Stat& As(const std::shared_ptr<void>& p) { return *static_cast<const Stat*>(p.get()); }

  engine::test::World world;
  engine::TempFolder tmp{"serializer"};
};

// Member "a" mixes strings and numbers against the field types to show that conversion goes
// through text. "Extra" matches no field and is ignored, and the members named "null" and "[]" are
// refused by name, leaving two records of four.
TEST_F(SerializerTest, JsonMembersBecomeRecordsByTheirTextForms) {
  auto map = SerializerUtils::jsonDeserialize(
      R"({"a": {"Count": "7", "Name": 5, "On": "TRUE", "Big": 9000000000, "Extra": 1},
          "null": {"Count": 1}, "[]": {"Count": 2},
          "b": {"Rate": 2.25, "On": true, "Mask": 4294967295}})",
      type());
  ASSERT_TRUE(map);
  ASSERT_EQ(map->size(), 2u);
  EXPECT_EQ((*map)[0].first, "a");
  const Stat& a = As((*map)[0].second);
  EXPECT_EQ(a.Count, 7);
  EXPECT_EQ(a.Name, "5");
  EXPECT_TRUE(a.On);
  EXPECT_EQ(a.Big, 9000000000);
  EXPECT_EQ(a.Rate, 0.5f) << "a field without a member keeps its default";
  const Stat& b = As((*map)[1].second);
  EXPECT_EQ(b.Rate, 2.25f);
  EXPECT_TRUE(b.On) << "a JSON true reads as True";
  EXPECT_EQ(b.Mask, 4294967295u);
  EXPECT_EQ(world.log().Count("jsonDeserialize Error :  null is error in OmbrelClient.Utils.test.Stat"), 1u);
  EXPECT_EQ(world.log().Count("jsonDeserialize Error :  [] is error in"), 1u);
}

TEST_F(SerializerTest, JsonEdgeCases) {
  // Valid JSON that is empty or no object gives an empty map, as opposed to the nullopt of
  // malformed text further down.
  for (const char* text : {"{}", "[1,2]", "3"}) {
    SCOPED_TRACE(text);
    auto m = SerializerUtils::jsonDeserialize(std::string(text), type());
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->empty());
  }
  EXPECT_TRUE(SerializerUtils::jsonDeserialize(std::nullopt, type())->empty());
  EXPECT_FALSE(SerializerUtils::json2class(std::nullopt, type()));

  EXPECT_FALSE(SerializerUtils::jsonDeserialize(std::string("{\"a\": {"), type()));
  EXPECT_EQ(world.log().Count("json2class Deserialize Error  : ex = "), 1u);

  // The value 3 is no object, so dict2class gives null and the exception leaves jsonDeserialize,
  // even though "a" was fine.
  try {
    SerializerUtils::jsonDeserialize(std::string(R"({"a": {"Count": 1}, "b": 3})"), type());
    FAIL();
  } catch (const engine::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "type:OmbrelClient.Utils.test.Stat cannot be found!");
  }
}

// The three failures are text that is no number, a JSON null, and a fraction for an integer field.
// On is registered after both Rate and Count, so it must stay false although the JSON sets it.
TEST_F(SerializerTest, AFailingFieldEndsTheFillingButKeepsWhatCameBefore) {
  struct Case {
    const char* json;
    const char* field;
  };
  for (const Case& c : {Case{R"({"Count": 3, "Name": "n", "Rate": "fast", "On": true})", "Rate"},
                        Case{R"({"Count": 3, "Name": "n", "Rate": null, "On": true})", "Rate"},
                        Case{R"({"Count": 3.5, "Name": "n", "On": true})", "Count"}}) {
    SCOPED_TRACE(c.json);
    // Two cases fail on the same field, so without clearing, the count of one below would be two
    // in the second pass.
    world.log().Clear();
    auto rec = SerializerUtils::dict2class(engine::ParseJson(c.json), type());
    ASSERT_TRUE(rec);
    const Stat& s = As(rec);
    EXPECT_FALSE(s.On) << "fields after the failing one are not set";
    if (std::string(c.field) == "Rate") {
      EXPECT_EQ(s.Count, 3);
      EXPECT_EQ(s.Name, "n");
    }
    EXPECT_EQ(world.log().Count(std::string("dict2class Error : ") + c.field + "出错! error="), 1u) << world.log().Dump();
  }
  EXPECT_FALSE(SerializerUtils::dict2class(engine::Variant(3), type()));
}

// The values are picked to expose lost width or sign: Big does not fit 32 bits, Mask is above the
// signed 32-bit range, and the float and double have no exact binary form.
TEST_F(SerializerTest, BinaryFormRoundTripsAndRefusesBadBytes) {
  Stat s;
  s.Count = -5;
  s.Name = "héros";
  s.Rate = 0.1f;
  s.Big = -9000000000;
  s.On = true;
  s.Mask = 4000000000u;
  s.Exact = 1.0 / 3.0;
  s.Where = engine::Vector3(1, 2, 3);
  const std::string path = tmp / "stat.bin";
  SerializerUtils::binarySerialize(path, type(), &s);
  const auto bytes = engine::FileSystem::ReadAllBytes(path);
  auto back = SerializerUtils::binaryDeserialize(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->type, &type());
  const Stat& r = As(back->record);
  EXPECT_EQ(r.Count, -5);
  EXPECT_EQ(r.Name, "héros");
  EXPECT_EQ(r.Rate, 0.1f);
  EXPECT_EQ(r.Big, -9000000000);
  EXPECT_TRUE(r.On);
  EXPECT_EQ(r.Mask, 4000000000u);
  EXPECT_EQ(r.Exact, 1.0 / 3.0);
  EXPECT_EQ(r.Where, engine::Vector3()) << "a vector is not part of the form";

  // Cuts inside the last value, in the middle and inside the leading length of the class name.
  for (size_t cut : {bytes.size() - 1, bytes.size() / 2, size_t{1}}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(SerializerUtils::binaryDeserialize(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)));
  }
  std::vector<uint8_t> foreign = bytes;
  foreign[2 + 5] = 'X';  // "OmbreXClient..." names no class of the program
  EXPECT_FALSE(SerializerUtils::binaryDeserialize(foreign));
  // Three cuts and the changed name make four failures, of which the name alone is reported as an
  // unknown class.
  EXPECT_EQ(world.log().Count("binaryDeserialize Error : "), 4u);
  EXPECT_EQ(world.log().Count("unknown class"), 1u);

  // The folder does not exist, so the write fails; the failure is logged and not thrown.
  SerializerUtils::binarySerialize(tmp / "no/such/folder/stat.bin", type(), &s);
  EXPECT_EQ(world.log().Count("binarySerialize Error : "), 1u);
  EXPECT_FALSE(engine::FileSystem::Exists(tmp / "no/such/folder/stat.bin"));
}

TEST_F(SerializerTest, XmlFormRoundTripsAndRefusesOtherTexts) {
  Stat s;
  s.Count = 12;
  // Holds characters that XML must escape, so the round trip covers both escaping and reading
  // back.
  s.Name = "a<b & c";
  s.Rate = 0.1f;
  s.Exact = 0.1;
  s.Mask = 7;
  auto text = SerializerUtils::xmlSerialize(&s, type());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->rfind("<Stat>", 0), 0u) << *text;
  auto back = SerializerUtils::xmlDeserialize(type(), text);
  ASSERT_TRUE(back);
  const Stat& r = As(back);
  EXPECT_EQ(r.Count, 12);
  EXPECT_EQ(r.Name, "a<b & c");
  EXPECT_EQ(r.Rate, 0.1f);
  EXPECT_EQ(r.Exact, 0.1);
  EXPECT_EQ(r.Mask, 7u);

  EXPECT_FALSE(SerializerUtils::xmlDeserialize(type(), std::nullopt));
  // Checked before the bad texts, which do log: a missing text gives null silently.
  EXPECT_EQ(world.log().ErrorCount(), 0u);
  // One text for each way to fail: not well-formed, wrong root element, and a value that does not
  // convert.
  for (const char* bad : {"<Stat><Count>", "<Other/>", "<Stat><Count>many</Count></Stat>"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(SerializerUtils::xmlDeserialize(type(), std::string(bad)));
    EXPECT_EQ(world.log().Count(std::string("warn : text = ") + bad + " error="), 1u);
  }
}

}  // namespace
}  // namespace OmbrelClient::Utils
