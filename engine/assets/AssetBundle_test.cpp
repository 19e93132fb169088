/*
 * Checks how asset bundles are packed, opened, searched, unloaded and refused when broken. The
 * fixture writes source files to one temporary folder before a test and packs them into a second,
 * so its tests open real bundle files under known names. References between bundles go by asset
 * name and resolve among bundles that are already loaded, so common is opened before the bundles
 * that point into it. The list of loaded bundles is static state that outlives a single call, so
 * TearDown empties it. Asynchronous operations finish while a test runs world frames, and the
 * frame count is part of what is checked.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Media_test.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ZipWriter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Probe_test.h"
#include "engine/scene/Scene.h"
#include "engine/test/World.h"
#include "tools/packer/BundlePacker.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A component with a field that names an asset.
class AssetHolder : public Component {
 public:
  // Typed as the base Object so that one field can name a material in one test file and a template
  // in another.
  Ref<Object> asset;
};

// Creates the parent folders first, so callers can name a nested path such as
// common/Sounds/hit.wav without preparing it.
void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  FileSystem::WriteAllText(path, text);
}
void Write(const std::string& path, const Bytes& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  FileSystem::WriteAllBytes(path, bytes);
}

// The explicit length carries the string past its embedded zero byte, where a plain literal would
// stop. The 27 also takes in the literal's terminating zero, so the last byte is 0 after 0xff.
const std::string kText = std::string("line one\r\nline two\0binary\xff", 27);

// Four bundles packed from folders: "common" (media, shader, material),
// "ui.assetbundle" (a template naming the material, a text), "lua" (a Lua file)
// and "maps" (a scene), with ui -> common and maps -> ui, common.
class AssetBundleTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The JSON sources name the component and its
  // field by these strings, so the type must be registered before a template or scene holding it
  // is loaded.
  static void SetUpTestSuite() {
    Probe::Register();
    TypeRegistry::Class<AssetHolder, Component>("engine.test.AssetHolder").Field("asset", &AssetHolder::asset);
  }
  // Packs everything anew for each test, so a test may overwrite a packed file, as the damaged
  // scene test does with maps.
  void SetUp() override {
    Write(src / "common/Textures/Hero.png", Png(64, 32));
    Write(src / "common/Photo.JPG", Jpeg(20, 10));
    Write(src / "common/Sounds/hit.wav", Wav(8000, 1, 16, 12000));
    Write(src / "common/battle.shader", R"({"name": "Hero/Battle"})");
    // The texture is named by its stem in lower case although the file is Hero.png, so loading
    // this material also exercises the lookup that ignores case.
    Write(src / "common/Death.mat",
          R"({"shader": "Hero/Battle", "floats": {"_Cutoff": 0.5}, "textures": {"_MainTex": "hero"}})");
    // The material "death" lives in common, not here. This is the reference that makes
    // ui.assetbundle depend on common.
    Write(src / "ui.assetbundle/Main.prefab.json", R"({"name": "Main",
        "components": [ { "type": "engine.test.AssetHolder", "fields": { "asset": { "$asset": "death" } } } ],
        "children": [ { "name": "Child" } ] })");
    Write(src / "ui.assetbundle/notes/readme.txt", kText);
    Write(src / "lua/Model/Lobby.lua", "print('lobby')");
    // Sits at the folder root beside Model/, so the lua bundle has a plain text file next to a Lua
    // file. The two are named differently once packed.
    Write(src / "lua/bundlepath.txt", "Model/Lobby.lua|model.assetbundle|lua\n");
    Write(src / "maps/Battle.scene.json",
          R"({"objects": [ { "name": "Arena", "components": [ { "type": "engine.test.AssetHolder",
              "fields": { "asset": { "$asset": "main" } } } ] } ]})");
    // The order within a list matters: the manifest test expects the direct dependencies of maps
    // back in exactly this order.
    Write(src / "dependencies.json", R"({"ui.assetbundle": ["common"], "maps": ["ui.assetbundle", "common"]})");
    packer::PackOptions o;
    o.source = src.path();
    o.output = out.path();
    packer::BundlePacker::Pack(o);
  }
  // Unloads with the assets destroyed while the world still exists, since members are destroyed
  // only after TearDown. A bundle left over would stay in the static list and upset later tests
  // that count it.
  void TearDown() override {
    AssetBundle::UnloadAllAssetBundles(true);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  }
  std::string Bundle(const std::string& name) { return out / name; }
  // "frame:phase" now.
  std::string Now() {
    // Gives for example "2:Update" inside the update of frame 2 and "1:other" between frames, so
    // one string compare checks both the frame and the phase.
    return std::to_string(world.loop().frameCount()) +
           (world.loop().phase() == FramePhase::Update ? ":Update" : ":other");
  }

  // Members are destroyed in reverse order, so the temporary folders go first and the world last.
  World world;
  TempFolder src{"bundle-src"};
  TempFolder out{"bundle-out"};
};

TEST_F(AssetBundleTest, AssetsAreFoundByNameSegmentOrStemAndTheTypeMustFit) {
  auto common = AssetBundle::LoadFromFile(Bundle("common"));
  auto ui = AssetBundle::LoadFromFile(Bundle("ui.assetbundle"));
  ASSERT_TRUE(common && ui) << world.log().Dump();
  EXPECT_EQ(common->name(), "common");
  EXPECT_EQ(ui->path(), Bundle("ui.assetbundle"));
  // Separates two questions: found asks whether a load under this type succeeds, contained whether
  // the name exists at all. "hero" as a TextAsset is contained but not found, while "notes" is
  // only a folder and is neither.
  struct Case {
    AssetBundle* bundle;
    const char* name;
    const std::type_info& type;
    bool found;
    bool contained;  // by an asset of any type
  } cases[] = {
      {ui.get(), "ui.assetbundle", typeid(Object), false, false},
      {ui.get(), "main.prefab", typeid(GameObject), true, true},
      {ui.get(), "MAIN", typeid(GameObject), true, true},
      {ui.get(), "main", typeid(Object), true, true},
      {ui.get(), "main", typeid(TextAsset), false, true},
      {ui.get(), "notes/readme.txt", typeid(TextAsset), true, true},
      {ui.get(), "readme", typeid(TextAsset), true, true},
      {ui.get(), "notes", typeid(Object), false, false},
      {common.get(), "textures/hero.png", typeid(Texture2D), true, true},
      {common.get(), "hero", typeid(Texture), true, true},
      {common.get(), "hero", typeid(TextAsset), false, true},
      {common.get(), "hero", typeid(Material), false, true},
      {common.get(), "photo.jpg", typeid(Texture2D), true, true},
      {common.get(), "hit", typeid(AudioClip), true, true},
      {common.get(), "hit", typeid(Texture), false, true},
      {common.get(), "battle", typeid(Shader), true, true},
      {common.get(), "death", typeid(Material), true, true},
      {common.get(), "death", typeid(Shader), false, true},
      {common.get(), "", typeid(Object), false, false},
  };
  // Loading comes before the Contains check, so Contains is asked both about names that just
  // loaded and about names whose load just returned null for the wrong type.
  for (auto& c : cases) {
    EXPECT_EQ(static_cast<bool>(c.bundle->LoadAsset(c.name, c.type)), c.found) << c.name << " as " << c.type.name();
    EXPECT_EQ(c.bundle->Contains(c.name), c.contained) << c.name;
  }
  EXPECT_EQ(world.log().ErrorCount(), 0u) << "a mismatch or a missing name is null, not an error";
}

TEST_F(AssetBundleTest, AssetsHoldTheirFilesFacts) {
  auto common = AssetBundle::LoadFromFile(Bundle("common"));
  auto ui = AssetBundle::LoadFromFile(Bundle("ui.assetbundle"));
  auto lua = AssetBundle::LoadFromFile(Bundle("lua"));
  ASSERT_TRUE(common && ui && lua) << world.log().Dump();

  auto hero = common->LoadAsset<Texture2D>("hero");
  EXPECT_EQ(hero->name(), "Hero");
  EXPECT_EQ(hero->width(), 64);
  EXPECT_EQ(hero->height(), 32);
  // The image is kept in its encoded form, byte for byte as written in SetUp, next to the size
  // read from it.
  EXPECT_EQ(hero->bytes(), Png(64, 32));
  auto photo = common->LoadAsset<Texture2D>("photo");
  EXPECT_EQ(photo->width(), 20);
  EXPECT_EQ(photo->height(), 10);
  auto hit = common->LoadAsset<AudioClip>("hit");
  EXPECT_EQ(hit->name(), "hit");
  // The clip has 12000 samples at 8000 per second, and 12000 / 8000 = 1.5 seconds.
  EXPECT_FLOAT_EQ(hit->length(), 1.5f);
  // A shader takes its name from the JSON inside the file, while the texture and the material take
  // theirs from the file name.
  EXPECT_EQ(common->LoadAsset<Shader>("battle")->name(), "Hero/Battle");
  auto death = common->LoadAsset<Material>("death");
  EXPECT_EQ(death->name(), "Death");
  EXPECT_EQ(death->shader(), "Hero/Battle");
  EXPECT_FLOAT_EQ(death->GetFloat("_Cutoff"), 0.5f);
  EXPECT_EQ(death->GetTexture("_MainTex"), Ref<Texture>(hero)) << "the texture is the bundle's own asset";
  auto body = GameObject::Create("Body")->AddComponent<MeshRenderer>();
  // Setting the shared material stores the bundle's own object. The later call to material() is
  // what makes the renderer's private copy, so edits to that copy don't reach the bundle's asset.
  body->set_sharedMaterial(death);
  auto own = body->material();
  EXPECT_NE(own, death) << "a renderer's own material is a copy of the bundle's";
  EXPECT_EQ(own->shader(), "Hero/Battle");
  EXPECT_FLOAT_EQ(own->GetFloat("_Cutoff"), 0.5f);
  // The copy is shallow with regard to textures: it points at the same texture object as the
  // original.
  EXPECT_EQ(own->GetTexture("_MainTex"), Ref<Texture>(hero));

  auto readme = ui->LoadAsset<TextAsset>("readme");
  EXPECT_EQ(readme->text(), kText) << "text assets keep every byte";
  EXPECT_EQ(readme->bytes(), Bytes(kText.begin(), kText.end()));

  // Index names are in lower case and a .lua file gains the suffix .bytes. The sort looks at the
  // source path before lowering, and 'M' is a smaller byte than 'b'.
  EXPECT_EQ(lua->GetAllAssetNames(), (std::vector<std::string>{"model/lobby.lua.bytes", "bundlepath.txt"}))
      << "packed in byte order of the file paths: \"Model/\" before \"bundlepath\"";
  auto lobby = lua->LoadAsset<TextAsset>("model/lobby.lua.bytes");
  ASSERT_TRUE(lobby);
  // Only the last extension is dropped, so of Lobby.lua.bytes the name Lobby.lua remains, with the
  // case of the source file.
  EXPECT_EQ(lobby->name(), "Lobby.lua");
  EXPECT_EQ(lobby->text(), "print('lobby')");
  EXPECT_EQ(lua->LoadAsset<TextAsset>("bundlepath")->text(), "Model/Lobby.lua|model.assetbundle|lua\n");
}

TEST_F(AssetBundleTest, ALoadedAssetIsKeptAndReferencesResolveAcrossLoadedBundles) {
  auto common = AssetBundle::LoadFromFile(Bundle("common"));
  auto ui = AssetBundle::LoadFromFile(Bundle("ui.assetbundle"));
  // Nothing has loaded "death" yet at this point. Loading the template must pull the material out
  // of common by itself.
  auto main = ui->LoadAsset<GameObject>("main");
  ASSERT_TRUE(main) << world.log().Dump();
  EXPECT_TRUE(main->isTemplate());
  EXPECT_EQ(main->name(), "Main");
  EXPECT_EQ(ui->LoadAsset("main.prefab"), main) << "the same asset again is the same object";
  auto holder = main->GetComponent<AssetHolder>();
  ASSERT_TRUE(holder);
  // Compares object identity: the direct load returns the object that the template's reference
  // already created, not a second material.
  EXPECT_EQ(holder->asset, common->LoadAsset("death")) << "the reference resolved in the loaded dependency";

  // Instantiating copies the component but not the asset it names, so the clone and the template
  // share one material.
  auto clone = Instantiate(main);
  EXPECT_EQ(clone->GetComponent<AssetHolder>()->asset, holder->asset);
}

TEST_F(AssetBundleTest, LoadAllAssetsAndNamesFollowTheIndex) {
  auto common = AssetBundle::LoadFromFile(Bundle("common"));
  // Follows the bytes of the source paths before lowering: Death, Photo, Sounds and Textures begin
  // with capitals, so battle.shader comes last.
  EXPECT_EQ(common->GetAllAssetNames(), (std::vector<std::string>{"death.mat", "photo.jpg", "sounds/hit.wav",
                                                                  "textures/hero.png", "battle.shader"}));
  auto all = common->LoadAllAssets();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0], common->LoadAsset("death"));
  // The base type Texture matches both Texture2D assets, and they keep the order of the index:
  // Photo before Hero.
  auto textures = common->LoadAllAssets<Texture>();
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[0]->name(), "Photo");
  EXPECT_EQ(textures[1]->name(), "Hero");
  EXPECT_TRUE(common->LoadAllAssets(typeid(GameObject)).empty());
  EXPECT_FALSE(common->isStreamedSceneAssetBundle());
}

TEST_F(AssetBundleTest, TheMainBundleCarriesTheManifest) {
  // The packer writes this extra bundle beside the four packed from folders. The manifest lists
  // those four and leaves this one out.
  auto main = AssetBundle::LoadFromFile(Bundle("assetbundles"));
  ASSERT_TRUE(main);
  auto manifest = main->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"common", "lua", "maps", "ui.assetbundle"}));
  EXPECT_EQ(manifest->GetDirectDependencies("maps"), (std::vector<std::string>{"ui.assetbundle", "common"}));
  // The direct list reads ui.assetbundle, common. The full list turns it round because
  // ui.assetbundle itself needs common, which has to be opened first.
  EXPECT_EQ(manifest->GetAllDependencies("maps"), (std::vector<std::string>{"common", "ui.assetbundle"}))
      << "each dependency after its own";
  EXPECT_TRUE(manifest->GetDirectDependencies("common").empty());
  EXPECT_TRUE(manifest->GetDirectDependencies("unknown").empty());
}

TEST(AssetBundleManifest, AllDependenciesOfADiamondAndACycle) {
  // Walk from b: b goes to c, c to d, d back to b, which is already being visited and is skipped,
  // then to e. Names are added on the way back, giving e, d, c, and the later edge from b to d
  // adds nothing.
  AssetBundleManifest m({{"b", {"c", "d"}}, {"c", {"d"}}, {"d", {"b", "e"}}, {"e", {}}});
  EXPECT_EQ(m.GetAllDependencies("b"), (std::vector<std::string>{"e", "d", "c"}))
      << "d (after e) before c; the cycle back to b is left out";
  // Walk from c: d, then b, whose own dependencies c and d are both still being visited, so b is
  // added first, then e, then d.
  EXPECT_EQ(m.GetAllDependencies("c"), (std::vector<std::string>{"b", "e", "d"}))
      << "inside a cycle no order can put every bundle after its dependencies; each still comes once";
  EXPECT_THROW(AssetBundleManifest::Parse(R"({"bundles": [{"name": ""}]})", "m"), FormatException);
  EXPECT_THROW(AssetBundleManifest::Parse(R"({"bundles": [{"name": "a", "dependencies": [1]}]})", "m"),
               FormatException);
}

// A walk that called itself for each link would nest 50000 calls deep here, so this guards against
// running out of stack on long chains.
TEST(AssetBundleManifest, AllDependenciesOfAChainOfFiftyThousandBundles) {
  std::vector<AssetBundleManifest::Bundle> chain;
  // The last entry names b50000, which has no entry of its own. It still has to appear, so the
  // result holds b1 to b50000, that is 50000 names without the start b0.
  for (int i = 0; i < 50000; ++i) chain.push_back({"b" + std::to_string(i), {"b" + std::to_string(i + 1)}});
  AssetBundleManifest m(std::move(chain));
  const auto all = m.GetAllDependencies("b0");
  ASSERT_EQ(all.size(), 50000u);
  EXPECT_EQ(all.front(), "b50000") << "the end of the chain opens first";
  EXPECT_EQ(all.back(), "b1");
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheLoadedAssets) {
  auto common = AssetBundle::LoadFromFile(Bundle("common"));
  auto hero = common->LoadAsset<Texture2D>("hero");
  auto ui = AssetBundle::LoadFromFile(Bundle("ui.assetbundle"));
  auto main = ui->LoadAsset<GameObject>("main");
  // Taken before the unload, to show that destroying a template takes its child objects along and
  // not just the root.
  auto child = RefOf(main->transform()->Find("Child")->gameObject());
  // The Ref reads as null after the unload, so a raw pointer is needed to call methods on the
  // unloaded bundle and see how they respond.
  auto* rawUi = ui.raw();

  // Unloading ui.assetbundle does not touch common, even though the destroyed template referred to
  // a material there.
  ui->Unload(true);
  EXPECT_FALSE(ui) << "an unloaded bundle reads as null";
  EXPECT_FALSE(main) << "its template is destroyed";
  EXPECT_FALSE(child);
  EXPECT_TRUE(hero) << "assets of other bundles stay";
  EXPECT_THROW(rawUi->LoadAsset("main"), MissingReferenceException);
  EXPECT_THROW(rawUi->GetAllAssetNames(), MissingReferenceException);
  EXPECT_NO_THROW(rawUi->Unload(true)) << "unloading twice does nothing";

  common->Unload(false);
  EXPECT_TRUE(hero) << "unloaded without its objects: the texture stays";
  EXPECT_EQ(hero->width(), 64);
  // Opening the same path succeeds because the unload took the old bundle off the loaded list. The
  // old texture survives beside the new one, so two distinct Hero objects exist.
  auto again = AssetBundle::LoadFromFile(Bundle("common"));
  ASSERT_TRUE(again) << "the file loads again once unloaded";
  auto hero2 = again->LoadAsset<Texture2D>("hero");
  EXPECT_TRUE(hero2);
  EXPECT_NE(hero2, hero) << "a new bundle makes new objects";
  // The list holds just the new bundle, so both unloaded ones have left it, whichever way their
  // assets were treated.
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector<Ref<AssetBundle>>{again});
}

TEST_F(AssetBundleTest, OneBundlePerFile) {
  auto first = AssetBundle::LoadFromFile(Bundle("common"));
  ASSERT_TRUE(first);
  // The second spelling leads to the same file once the dot parts are folded, so the duplicate
  // check can't be a plain comparison of the strings passed in.
  for (std::string other : {Bundle("common"), out / "./sub/../common"}) {
    // Cleared before each attempt, so the count of exactly one error belongs to that attempt
    // alone.
    world.log().Clear();
    EXPECT_FALSE(AssetBundle::LoadFromFile(other)) << other;
    EXPECT_EQ(world.log().Count("can't be loaded because another asset bundle with the same files is already loaded",
                                static_cast<int>(LogType::Error)),
              1u)
        << world.log().Dump();
  }
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

// Bundles written by hand, for the ways a file can be broken.
TEST_F(AssetBundleTest, BrokenFilesGiveNullAndAnErrorAndLoadNothing) {
  // Half of these bytes serve as the truncated case. A zip keeps its central directory at the end,
  // so the first half no longer has it.
  Bytes good = FileSystem::ReadAllBytes(Bundle("common"));
  // Builds an archive in memory without BundleWriter, which makes it possible to leave out the
  // index, break it or let it name things that aren't there.
  auto zip = [](std::initializer_list<std::pair<const char*, std::string>> members) {
    ZipWriter w;
    for (auto& [n, t] : members) w.AddText(n, t);
    return w.ToBytes();
  };
  // A well-formed index entry. The case that uses it adds no member assets/a.txt to the archive,
  // so the missing data is the sole reason to refuse it.
  const std::string entry = R"({"name": "a", "type": "TextAsset", "file": "assets/a.txt"})";
  struct Case {
    const char* what;
    Bytes bytes;
    const char* expect;
  } cases[] = {
      {"not a zip", Bytes(300, 'x'), "Cannot load asset bundle"},
      {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2), "Cannot load asset bundle"},
      {"no index", zip({{"assets/a.txt", "a"}}), "it has no index"},
      {"malformed index", zip({{"bundle.json", "{"}}), "bundle.json: malformed JSON"},
      {"other format", zip({{"bundle.json", R"({"format": 2, "name": "x", "assets": []})"}}),
       "unsupported bundle index format"},
      {"unknown type",
       zip({{"bundle.json", R"({"format": 1, "name": "x", "assets": [{"name": "a", "type": "Mesh", "file": "a"}]})"},
            {"a", "a"}}),
       "asset \"a\" has the unknown type \"Mesh\""},
      {"missing member", zip({{"bundle.json", R"({"format": 1, "name": "x", "assets": [)" + entry + "]}"}}),
       "its index names the missing member \"assets/a.txt\""},
      // A small file whose index inflates past the limit: refused before inflating.
      {"huge index", zip({{"bundle.json", std::string(AssetBundle::kMaxMemberBytes + 1, ' ')}}),
       "Member too large \"bundle.json\""},
  };
  // Each case checks three things: the result is null, exactly one error carries the expected
  // words, and the log names the path.
  for (auto& c : cases) {
    world.log().Clear();
    std::string path = out / (std::string("broken-") + c.what);
    FileSystem::WriteAllBytes(path, c.bytes);
    EXPECT_FALSE(AssetBundle::LoadFromFile(path)) << c.what;
    EXPECT_EQ(world.log().Count(c.expect, static_cast<int>(LogType::Error)), 1u)
        << c.what << "\n" << world.log().Dump();
    EXPECT_TRUE(world.log().Contains(path)) << "the error names the file";
  }
  world.log().Clear();
  // Both failed opens write to the log after a single clear, so the count below is two.
  EXPECT_FALSE(AssetBundle::LoadFromFile(out / "missing"));
  EXPECT_FALSE(AssetBundle::LoadFromFile(""));
  EXPECT_EQ(world.log().Count("Unable to open asset bundle file", static_cast<int>(LogType::Error)), 2u);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty()) << "nothing is half-loaded";
}

TEST_F(AssetBundleTest, ADamagedAssetIsNullWithAnErrorAndTheRestStaysUsable) {
  // BundleWriter does not look into the contents it is given, which lets this test store damaged
  // assets behind a valid index.
  BundleWriter w("damaged");
  // Three bytes are too few for any image header, so the failure comes when the texture is loaded
  // and not when the bundle opens.
  w.Add("fake.png", BundleAssetKind::Texture2D, "assets/fake.png", {1, 2, 3});
  // The template's only component refers to "loop", the template itself. Resolving it would need
  // the object that is still being made, so the load fails instead of recursing.
  w.AddText("loop.prefab", BundleAssetKind::Template, "assets/loop.prefab.json",
            R"({"name": "Loop", "components": [ { "type": "engine.test.AssetHolder",
                "fields": { "asset": { "$asset": "loop" } } } ] })");
  w.AddText("bad.mat", BundleAssetKind::Material, "assets/bad.mat", "[]");
  w.AddText("ok.txt", BundleAssetKind::TextAsset, "assets/ok.txt", "fine");
  // One byte past the limit. An oversized asset costs only itself, whereas an oversized index
  // makes the whole bundle unreadable.
  w.AddText("huge.txt", BundleAssetKind::TextAsset, "assets/huge.txt", std::string(AssetBundle::kMaxMemberBytes + 1, 'x'));
  w.Save(out / "damaged");
  // Opens although four of its five assets are unusable, because the contents are examined at load
  // time.
  auto b = AssetBundle::LoadFromFile(out / "damaged");
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->LoadAsset("fake"));
  EXPECT_TRUE(world.log().Contains("Cannot load asset \"fake.png\" from asset bundle 'damaged'"));
  EXPECT_FALSE(b->LoadAsset("loop"));
  EXPECT_TRUE(world.log().Contains("it refers to itself"));
  EXPECT_FALSE(b->LoadAsset("bad"));
  EXPECT_TRUE(world.log().Contains("a material must be a JSON object"));
  EXPECT_FALSE(b->LoadAsset("huge"));
  EXPECT_TRUE(world.log().Contains("Cannot load asset \"huge.txt\" from asset bundle 'damaged': Member too large"));
  // Comes after four failed loads from the same bundle, showing that they leave it usable.
  EXPECT_EQ(b->LoadAsset<TextAsset>("ok")->text(), "fine");
  EXPECT_EQ(b->LoadAllAssets().size(), 1u) << "assets that fail are left out";
}

TEST_F(AssetBundleTest, ADamagedSceneMemberIsTheFormatErrorOfTheScene) {
  BundleWriter w("maps");
  std::string objects;
  // Two hundred objects give the member a body long enough to damage in its middle. The comma goes
  // before every object but the first, which keeps the JSON valid.
  for (int i = 0; i < 200; ++i) objects += std::string(i ? "," : "") + R"({"name": "Tile)" + std::to_string(i) + R"("})";
  w.AddText("maps/battle.scene", BundleAssetKind::Scene, "assets/battle.scene.json", R"({"objects": [)" + objects + "]}");
  Bytes bytes = w.ToBytes();
  // Damage the middle of the scene member's data, found through its local header.
  const std::string member = "assets/battle.scene.json";
  bool damaged = false;
  // Looks for the local file header: 30 fixed bytes, then the name, the extra field and the packed
  // data. The bound keeps the fixed part and a name of the expected length inside the buffer.
  for (size_t i = 0; !damaged && i + 30 + member.size() <= bytes.size(); ++i) {
    if (bytes[i] != 'P' || bytes[i + 1] != 'K' || bytes[i + 2] != 3 || bytes[i + 3] != 4) continue;
    // The header stores its numbers with the low byte first: name length at offset 26, extra
    // length at 28. Shifts bind tighter than the bitwise or, so no parentheses are needed.
    const size_t nameLength = bytes[i + 26] | bytes[i + 27] << 8, extra = bytes[i + 28] | bytes[i + 29] << 8;
    // The packed size starts at offset 18. Three of its four bytes are read, enough for members
    // below 16 MiB.
    const size_t packed = bytes[i + 18] | bytes[i + 19] << 8 | bytes[i + 20] << 16;
    if (std::string(bytes.begin() + i + 30, bytes.begin() + i + 30 + nameLength) != member) continue;
    // Flips bits in one byte halfway through the packed data. An exclusive or with a nonzero mask
    // always changes the byte, so the damage can't be lost by chance.
    bytes[i + 30 + nameLength + extra + packed / 2] ^= 0x55;
    damaged = true;
  }
  ASSERT_TRUE(damaged);
  FileSystem::WriteAllBytes(out / "maps", bytes);
  // The bundle opens because a damaged member is noticed when it is read. The returned Ref is
  // dropped, yet the bundle stays loaded and the scene is found by name below.
  ASSERT_TRUE(AssetBundle::LoadFromFile(out / "maps"));
  // Written as try and catch because the message is checked too: it must name the bundle file, the
  // member and the damage.
  try {
    AssetBundle::LoadScene("Battle", world.scenes().activeScene());
    ADD_FAILURE() << "no error";
  } catch (const FormatException& e) {
    EXPECT_NE(std::string(e.what()).find(out / "maps" + "!/assets/battle.scene.json: Damaged member"), std::string::npos)
        << e.what();
  }
  // The scene is still empty, so the failure came before any object was added to it.
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 0);
}

TEST(BundleWriter, NamesThatAreNotUtf8AreRefusedWhenAdded) {
  // The byte 0xFF never occurs in UTF-8. The next two cases are a lead byte with nothing after it
  // and an overlong form of zero, so names of bundles, assets and members are all covered.
  EXPECT_THROW(BundleWriter("bad\xFF"), ArgumentException);
  BundleWriter w("fine");
  EXPECT_THROW(w.AddText("caf\xC3", BundleAssetKind::TextAsset, "assets/a.txt", "x"), ArgumentException);
  EXPECT_THROW(w.AddText("a", BundleAssetKind::TextAsset, "assets/\xC0\x80.txt", "x"), ArgumentException);
  // The same start as the refused name, now with its continuation byte, so it is valid.
  w.AddText("caf\xC3\xA9", BundleAssetKind::TextAsset, "assets/caf\xC3\xA9.txt", "x");
  EXPECT_EQ(w.index().assets.size(), 1u) << "a refused asset is not kept";
  EXPECT_FALSE(w.ToBytes().empty()) << "what was accepted saves";
}

TEST_F(AssetBundleTest, AsyncOpenCompletesInALaterFramesUpdateAndResumesTheWaitingRoutine) {
  world.RunFrames(1);
  auto host = GameObject::Create("host")->AddComponent<Probe>();
  std::shared_ptr<AssetBundleCreateRequest> request;
  std::vector<std::string> seen;
  // The lambda stays in a named local on purpose: the coroutine reaches its captures through the
  // lambda object, which must outlive every resume.
  auto routine = [&]() -> Routine {
    request = AssetBundle::LoadFromFileAsync(Bundle("common"));
    seen.push_back("started " + Now());
    co_yield request;
    seen.push_back("resumed " + Now() + (request->assetBundle() ? " with bundle" : " without"));
  };
  // Runs the routine at once up to its first yield, so request is already set when the next line
  // reads it.
  host->StartCoroutine(routine());
  EXPECT_FALSE(request->isDone());
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty()) << "nothing is read in the starting frame";
  world.RunFrames(1);
  // The first entry was made between frames, after frame 1. The second shows the request finishing
  // early enough in frame 2 for the waiting routine to resume in that frame's update.
  EXPECT_EQ(seen, (std::vector<std::string>{"started 1:other", "resumed 2:Update with bundle"}));
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_EQ(request->assetBundle()->LoadAsset<Texture2D>("hero")->width(), 64);

  // Started during a frame's update: done in the next frame, not in the same one.
  std::shared_ptr<AssetBundleCreateRequest> inFrame;
  int64_t doneFrame = -1;
  // Called on each update, so the check of inFrame makes sure that only the first call starts an
  // open.
  host->onUpdate = [&](Probe&) {
    if (inFrame) return;
    inFrame = AssetBundle::LoadFromFileAsync(Bundle("ui.assetbundle"));
    inFrame->completed.Add([&](AsyncOperation&) { doneFrame = world.loop().frameCount(); });
  };
  world.RunFrames(1);
  EXPECT_FALSE(inFrame->isDone());
  world.RunFrames(1);
  // Frames 1 and 2 were run above, the open started in frame 3, and so it completes in frame 4.
  EXPECT_EQ(doneFrame, 4);
  EXPECT_TRUE(inFrame->assetBundle());
}

TEST_F(AssetBundleTest, AFailedAsyncOpenIsDoneWithoutABundleAndLogsThen) {
  auto request = AssetBundle::LoadFromFileAsync(out / "missing");
  auto twice = AssetBundle::LoadFromFileAsync(Bundle("lua"));
  auto second = AssetBundle::LoadFromFileAsync(Bundle("lua"));
  // No error yet, not even for the missing file: problems are reported when the operation runs.
  EXPECT_EQ(world.log().ErrorCount(), 0u);
  world.RunFrames(1);
  ASSERT_TRUE(request->isDone() && twice->isDone() && second->isDone());
  EXPECT_FALSE(request->assetBundle());
  EXPECT_TRUE(twice->assetBundle());
  // Requests finish in the order they were started, so the first one takes the file and the second
  // meets a bundle that is already loaded.
  EXPECT_FALSE(second->assetBundle()) << "the same file opened twice in one frame: the second fails";
  EXPECT_TRUE(world.log().Contains("Unable to open asset bundle file: " + out / "missing"));
  EXPECT_TRUE(world.log().Contains("another asset bundle with the same files is already loaded"));
}

TEST_F(AssetBundleTest, AsyncAssetLoadsCompleteInALaterFrame) {
  auto common = AssetBundle::LoadFromFile(Bundle("common"));
  // Four requests are started in one frame and finish together in the next, including one whose
  // type doesn't fit the name.
  auto one = common->LoadAssetAsync<Texture>("hero");
  auto wrongType = common->LoadAssetAsync<AudioClip>("hero");
  auto all = common->LoadAllAssetsAsync(typeid(Texture2D));
  auto any = common->LoadAllAssetsAsync();
  EXPECT_FALSE(one->isDone() || wrongType->isDone() || all->isDone());
  EXPECT_FALSE(one->asset());
  world.RunFrames(1);
  ASSERT_TRUE(one->isDone() && wrongType->isDone() && all->isDone());
  EXPECT_EQ(one->asset(), common->LoadAsset("hero"));
  EXPECT_FALSE(wrongType->asset());
  EXPECT_TRUE(wrongType->allAssets().empty());
  EXPECT_EQ(all->allAssets().size(), 2u);
  // For a request covering several assets, asset() is the first of allAssets().
  EXPECT_EQ(all->asset(), all->allAssets().front());
  EXPECT_EQ(any->allAssets().size(), 5u);

  // Started before the unload but not yet run. The request must still finish, or a routine waiting
  // on it would never resume; it just carries no asset.
  auto late = common->LoadAssetAsync("hero");
  common->Unload(false);
  world.RunFrames(1);
  EXPECT_TRUE(late->isDone());
  EXPECT_FALSE(late->asset()) << "the bundle was unloaded before the load";
}

TEST_F(AssetBundleTest, BundlesLoadFromInsideAnApplicationPackage) {
  ZipWriter apk;
  apk.AddText("AndroidManifest.xml", "<manifest/>");
  apk.Add("assets/assetbundles/common", FileSystem::ReadAllBytes(Bundle("common")), false);
  const std::string pkg = out / "base.apk";
  apk.Save(pkg);
  // Four spellings of one member: with the jar prefix, without it, without the slash after the
  // exclamation mark, and with a doubled slash.
  for (std::string path : {"jar:file://" + pkg + "!/assets/assetbundles/common", pkg + "!/assets/assetbundles/common",
                           pkg + "!assets/assetbundles/common", pkg + "!/assets//assetbundles/common"}) {
    SCOPED_TRACE(path);
    auto b = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(b) << world.log().Dump();
    // The path is reported as the caller wrote it, while the duplicate check below sees through
    // the different spellings.
    EXPECT_EQ(b->path(), path);
    EXPECT_EQ(b->LoadAsset<Texture2D>("hero")->width(), 64);
    EXPECT_FALSE(AssetBundle::LoadFromFile(pkg + "!/assets/assetbundles/common")) << "the same member twice";
    // Needed before the next round, since the following spelling names the same member and would
    // be refused while this bundle is loaded.
    b->Unload(true);
  }
  world.log().Clear();
  EXPECT_FALSE(AssetBundle::LoadFromFile(pkg + "!/assets/assetbundles/none"));
  // This member exists but is no bundle, so it gets the message for unreadable bundles, not the
  // one for files that can't be opened.
  EXPECT_FALSE(AssetBundle::LoadFromFile(pkg + "!/AndroidManifest.xml"));
  EXPECT_TRUE(world.log().Contains("Unable to open asset bundle file: " + pkg + "!/assets/assetbundles/none"));
  EXPECT_TRUE(world.log().Contains("Cannot load asset bundle '" + pkg + "!/AndroidManifest.xml'"));

  auto async = AssetBundle::LoadFromFileAsync("jar:file://" + pkg + "!/assets/assetbundles/common");
  world.RunFrames(1);
  EXPECT_TRUE(async->assetBundle());
}

TEST_F(AssetBundleTest, ScenesOfLoadedBundlesLoadByName) {
  auto common = AssetBundle::LoadFromFile(Bundle("common"));
  auto ui = AssetBundle::LoadFromFile(Bundle("ui.assetbundle"));
  // All three are needed: the scene names the template in ui.assetbundle, and that template names
  // the material in common.
  auto maps = AssetBundle::LoadFromFile(Bundle("maps"));
  EXPECT_TRUE(maps->isStreamedSceneAssetBundle());
  EXPECT_EQ(maps->GetAllScenePaths(), std::vector<std::string>{"battle.scene"});
  EXPECT_TRUE(maps->GetAllAssetNames().empty());
  EXPECT_FALSE(maps->LoadAsset("battle")) << "a scene is not an asset";
  EXPECT_TRUE(AssetBundle::HasScene("Battle"));
  EXPECT_FALSE(AssetBundle::HasScene("Lobby"));
  // A scene that no loaded bundle has gives false without throwing, in contrast to a damaged one.
  EXPECT_FALSE(AssetBundle::LoadScene("Lobby", world.scenes().activeScene()));
  ASSERT_TRUE(AssetBundle::LoadScene("Battle", world.scenes().activeScene()));
  auto arena = GameObject::Find("Arena");
  ASSERT_TRUE(arena);
  EXPECT_EQ(arena->GetComponent<AssetHolder>()->asset, ui->LoadAsset("main")) << "resolved in a loaded bundle";
}

TEST_F(AssetBundleTest, ReleasingUnusedAssetsDropsOnlyWhatNothingElseHolds) {
  auto common = AssetBundle::LoadFromFile(Bundle("common"));
  auto hero = common->LoadAsset("hero");
  int32_t heldId = hero->GetInstanceID();
  // Keeps only the number. The Ref from this statement is gone at its end, so afterwards only the
  // bundle holds the photo.
  int32_t droppedId = common->LoadAsset("photo")->GetInstanceID();
  auto op = Resources::UnloadUnusedAssetsAsync();
  EXPECT_FALSE(op->isDone());
  // This load must not keep a Ref either, or the photo would count as used when the operation
  // runs.
  EXPECT_EQ(common->LoadAsset("photo")->GetInstanceID(), droppedId) << "nothing is released before the operation runs";
  world.RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(common->LoadAsset("hero")->GetInstanceID(), heldId) << "a held asset stays";
  EXPECT_NE(common->LoadAsset("photo")->GetInstanceID(), droppedId) << "the unused one is made anew";

  // Makes the bundle forget the object without destroying it. The second call returns false
  // because the bundle no longer holds it, and the next load makes a new texture.
  EXPECT_TRUE(AssetBundle::UnloadAsset(hero));
  EXPECT_FALSE(AssetBundle::UnloadAsset(hero));
  EXPECT_TRUE(hero) << "the forgotten object stays usable";
  EXPECT_NE(common->LoadAsset("hero"), hero);
}

}  // namespace
}  // namespace engine::test
