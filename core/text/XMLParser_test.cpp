#include <gtest/gtest.h>
#include <string>

#include "core/text/XMLParser.h"
#include "core/text/XMLUtils.h"
#include "engine/base/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/test/World.h"

namespace OmbrelClient::Utils {
namespace {

struct ItemRow {
  std::string unikey;
  std::string Name = "default";
  int32_t Count = -1;
  float Speed = 0;
  int64_t Big = 0;
  bool Flag = false;
  uint32_t Mask = 0;
};

void RegisterItemRow() {
  engine::TypeRegistry::Class<ItemRow>("OmbrelClient.Utils.test.ItemRow")
      .Field("unikey", &ItemRow::unikey)
      .Field("Name", &ItemRow::Name)
      .Field("Count", &ItemRow::Count)
      .Field("Speed", &ItemRow::Speed)
      .Field("Big", &ItemRow::Big)
      .Field("Flag", &ItemRow::Flag)
      .Field("Mask", &ItemRow::Mask);
}

const ItemRow& Row(const RecordMap& map, const std::string& key) {
  auto r = RecordFields::Get(map, key);
  if (!r) throw std::runtime_error("no record " + key);
  return *static_cast<const ItemRow*>(r.get());
}

TEST(XMLParser, ElementsTextsAttributesAndPaths) {
  auto doc = XMLParser::Parse(
      "<?xml version=\"1.0\"?><!-- a comment --><root>"
      "<item id=\"7\" on='yes'>x<b>y</b>z</item>"
      "<item><![CDATA[a<b]]> &amp; more</item>"
      "<empty /><shut/>"
      "</root>trailing");
  EXPECT_FALSE(doc->Find("_name")) << "the document node has no name";
  auto items = doc->GetNodeList("root>0>item");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->Count(), 2u);
  EXPECT_EQ(doc->GetValue("root>0>item>0>_text"), "xz") << "text between the children, in order";
  EXPECT_EQ(doc->GetValue("root>0>item>0>b>0>_text"), "y");
  EXPECT_EQ(doc->GetValue("root>0>item>0>@id"), "7");
  EXPECT_EQ(doc->GetValue("root>0>item>0>@on"), "yes") << "single quotes are XML too";
  EXPECT_EQ(doc->GetValue("root>0>item>0>_name"), "item");
  EXPECT_EQ(doc->GetValue("root>0>item>1>_text"), "a<b & more") << "character data and decoded entities";
  EXPECT_EQ(doc->GetValue("root>0>item>0>@id>anything>else"), "7") << "a text ends the walk";
  EXPECT_TRUE(doc->GetNode("root>0>empty>0"));
  EXPECT_TRUE(doc->GetNode("root>0>shut>0")) << "self-closing with or without a blank";
  EXPECT_EQ(doc->GetNode("root>0")->GetValue("_name"), "root");
  EXPECT_FALSE(doc->GetValue("root>0>missing>0>_text")) << "an absent name gives null";
  EXPECT_FALSE(doc->GetValue("root>0>item")) << "a list is no text";
  EXPECT_EQ(doc->GetValue("_text"), "") << "text outside the elements is dropped";
  EXPECT_THROW(doc->GetValue("root>0>item>5>_text"), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(doc->GetValue("root>x>item"), engine::FormatException);

  XMLNodeList list;
  list.Push(std::make_shared<XMLNode>());
  EXPECT_TRUE(list.Pop());
  EXPECT_THROW(list.Pop(), engine::ArgumentOutOfRangeException);
}

TEST(XMLParser, MalformedXmlIsAClearErrorNamingItsOffset) {
  for (const char* text : {"abc", "", "<a", "<a></b>", "<a x=1/>", "<a><b></a>", "<root><_text/></root>"}) {
    SCOPED_TRACE(text);
    try {
      XMLParser::Parse(text);
      FAIL() << "parsed";
    } catch (const XmlException& e) {
      EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
    }
  }
}

class XMLRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterItemRow(); }
  std::string File(const std::string& body) {
    const std::string path = tmp / "records.xml";
    engine::FileSystem::WriteAllText(path, body, true);
    return path;
  }
  engine::test::World world;
  engine::TempFolder tmp{"xmlrec"};
};

TEST_F(XMLRecordsTest, RecordsAreKeyedByUnikeyInDocumentOrder) {
  auto records = XMLUtils::ReadXMLToObject<ItemRow>(File(
      "<root>"
      "<item><unikey>b</unikey><Name>Bow</Name><Count> 3 </Count><Speed>1.5</Speed><Big>9000000000</Big>"
      "<Flag>TRUE</Flag><Mask>4294967295</Mask><Unknown>1</Unknown></item>"
      "<item><unikey>a</unikey><Count>1</Count><Count>2</Count></item>"
      "</root>"));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].first, "b");
  EXPECT_EQ(records[1].first, "a");
  const ItemRow& b = Row(records, "b");
  EXPECT_EQ(b.Name, "Bow");
  EXPECT_EQ(b.Count, 3);
  EXPECT_EQ(b.Speed, 1.5f);
  EXPECT_EQ(b.Big, 9000000000);
  EXPECT_TRUE(b.Flag);
  EXPECT_EQ(b.Mask, 4294967295u);
  const ItemRow& a = Row(records, "a");
  EXPECT_EQ(a.Count, 1) << "the first child counts";
  EXPECT_EQ(a.Name, "") << "a text field without a child is emptied";
  EXPECT_EQ(a.Speed, 0.0f) << "a number field without a child keeps its default";
  EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(XMLRecordsTest, ABadFieldIsLoggedWithItsRecordKeyAndTheRestIsRead) {
  auto records = XMLUtils::ReadXMLToObject<ItemRow>(File(
      "<root><item><unikey>k1</unikey><Count>1</Count></item>"
      "<item><Count>x</Count><unikey>k2</unikey><Speed>2</Speed></item></root>"));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Row(records, "k2").Count, -1);
  EXPECT_EQ(Row(records, "k2").Speed, 2.0f);
  // Fields are read in declaration order: unikey first, so the key is the item's own.
  EXPECT_EQ(world.log().Count("XMLUtil Error :  key = k2 解析字段Count出错! error="), 1u) << world.log().Dump();
}

TEST_F(XMLRecordsTest, BadFilesEndTheCallWithoutRecords) {
  struct Case {
    const char* name;
    std::string body;
  };
  for (const Case& c : {Case{"malformed", "<root><item><unikey>a</unikey></item>"},
                        Case{"no items", "<root></root>"},
                        Case{"repeated key", "<root><item><unikey>a</unikey></item><item><unikey>a</unikey></item></root>"},
                        Case{"no key", "<root><item><Name>n</Name></item></root>"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(XMLUtils::ReadXMLToObject<ItemRow>(File(c.body)), engine::Exception);
  }
  EXPECT_THROW(XMLUtils::ReadXMLToObject<ItemRow>(tmp / "missing.xml"), engine::IOException);
}

}  // namespace
}  // namespace OmbrelClient::Utils
