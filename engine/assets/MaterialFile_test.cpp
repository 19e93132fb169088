/*
 * Checks the material parser and the shader parser on JSON written in the tests. One material goes
 * through every section, with a resolver that knows a single texture, and is then copied to show
 * that the two are independent. The malformed files are run from a table, each pairing a text with
 * a fragment of the message it must cause.
 */
#include <gtest/gtest.h>

#include "engine/assets/MaterialFile.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Exceptions.h"

namespace engine {
namespace {

TEST(Material, ParsesShaderQueueAndPropertiesAndCopies) {
  auto tex = New<Texture2D>("hero_tex", 2, 2);
  // Records each name the parser asks for, to check both which textures are looked up and in what
  // order.
  std::vector<std::string> asked;
  // The file has no "name", so the material must take the default "Death". The colour and the
  // vector have three numbers each to show their different fourth values.
  auto m = MaterialFile::Parse(R"({ "shader": "Hero/Battle", "renderQueue": 3000,
      "floats": { "_Cutoff": 0.5 }, "colors": { "_Color": [1, 0, 0] },
      "vectors": { "_Dir": [0, 1, 0] }, "textures": { "_MainTex": "hero_tex", "_Mask": "gone", "_Empty": null } })",
                           "death.mat", "Death", [&](const std::string& n) {
                             asked.push_back(n);
                             return n == "hero_tex" ? Ref<Texture>(tex) : Ref<Texture>();
                           });
  EXPECT_EQ(m->name(), "Death");
  EXPECT_EQ(m->shader(), "Hero/Battle");
  EXPECT_EQ(m->renderQueue, 3000);
  EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
  EXPECT_EQ(m->GetColor("_Color"), Color(1, 0, 0, 1)) << "a colour of three numbers is opaque";
  EXPECT_EQ(m->GetVector("_Dir"), Vector4(0, 1, 0, 0)) << "a vector of three numbers has w 0";
  EXPECT_EQ(m->GetVector("_Color"), Vector4(1, 0, 0, 1)) << "colours and vectors share one table";
  EXPECT_EQ(m->GetTexture("_MainTex"), Ref<Texture>(tex));
  EXPECT_FALSE(m->GetTexture("_Mask"));
  EXPECT_TRUE(m->HasProperty("_Mask")) << "an unresolved texture is still a property";
  // "_Empty" is missing from the list because a null texture is set without asking the resolver.
  EXPECT_EQ(asked, (std::vector<std::string>{"hero_tex", "gone"}));
  EXPECT_TRUE(m->HasProperty("_Empty")) << "a texture property may be set to none";
  EXPECT_FALSE(m->HasProperty("_Nothing"));
  EXPECT_EQ(m->GetFloat("_Nothing"), 0.0f);
  EXPECT_EQ(m->GetColor("_Nothing"), Color(0, 0, 0, 0));

  auto copy = Material::Copy(*m);
  // Changing the copy and then reading the source again would reveal a shared property table.
  copy->SetFloat("_Cutoff", 0.9f);
  EXPECT_EQ(copy->shader(), "Hero/Battle");
  EXPECT_EQ(copy->renderQueue, 3000);
  EXPECT_EQ(copy->GetTexture("_MainTex"), Ref<Texture>(tex));
  EXPECT_EQ(copy->GetVector("_Color"), Vector4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f) << "the copy is a separate material";
  EXPECT_NE(copy->GetInstanceID(), m->GetInstanceID());
}

TEST(Material, MalformedFilesNameTheFileAndTheProblem) {
  struct Case {
    const char* json;
    const char* expect;
  } cases[] = {
      {"{", "malformed JSON"},
      {"[]", "a material must be a JSON object"},
      {R"({"shader": 3})", "\"shader\" must be a text"},
      {R"({"renderQueue": 1.5})", "\"renderQueue\" must be an integer"},
      {R"({"floats": [1]})", "\"floats\" must be an object"},
      {R"({"floats": {"_A": "x"}})", "\"_A\" must be a number"},
      {R"({"colors": {"_C": [1, 2]}})", "\"_C\" must be an array of 3 or 4 numbers"},
      {R"({"textures": {"_T": 5}})", "\"_T\" must name a texture or be null"},
  };
  // The file name and the fragment are searched for separately, which leaves the rest of the
  // wording free to change. A text that parses without an exception reaches ADD_FAILURE, and an
  // exception of another type escapes the catch and fails the test.
  for (auto& c : cases) {
    try {
      MaterialFile::Parse(c.json, "x.mat", "x");
      ADD_FAILURE() << c.json;
    } catch (const FormatException& e) {
      EXPECT_NE(std::string(e.what()).find("x.mat: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

TEST(Shader, NameFromTheFileOrItsJson) {
  EXPECT_EQ(Shader::Parse(R"({"name": "Transparent/GrayMask"})", "g.shader", "g")->name(), "Transparent/GrayMask");
  EXPECT_EQ(Shader::Parse("{}", "g.shader", "g")->name(), "g");
  // An empty name is an error and does not fall back to the default, unlike the missing name
  // above.
  EXPECT_THROW(Shader::Parse(R"({"name": ""})", "g.shader", "g"), FormatException);
  EXPECT_THROW(Shader::Parse("nope", "g.shader", "g"), FormatException);
}

}  // namespace
}  // namespace engine
