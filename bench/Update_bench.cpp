// A hot update of 200 files (64 MiB in all) from the loopback development
// content server through the download manager (a worker job per file, the
// transfer, the size and MD5 checks and the local "files.txt" rewritten after
// every file), beside a plain libcurl loop fetching the same files to disk in
// the same program. Both report bytes per second of wall time; the table at
// the end gives the manager's throughput as a fraction of the loop's.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <curl/curl.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/bus/MobaMessageManager.h"
#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/ThreadManager.h"
#include "engine/net/Md5.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "registration/ClientRegistration.h"
#include "resources/DownloadManager.h"
#include "resources/Q7QFileUtil.h"
#include "tools/devserver/DevServer.h"

namespace {

namespace fs = std::filesystem;
using OmbrelClient::Framework::DownloadInfo;
using OmbrelClient::Framework::DownloadList;

constexpr int kFiles = 200;
constexpr int64_t kFileSize = (64 << 20) / kFiles;

// The published version folder: 200 files of pseudo-random bytes stored
// under their path and MD5, served by the development server.
struct Tree {
  engine::TempFolder folder{"update-bench"};
  ombrel::tools::DevServer server;
  struct File {
    std::string key, md5, url;
  };
  std::vector<File> files;

  Tree() {
    const std::string version = folder / "server/assetbundles/android/release/bench/1.0.1";
    uint32_t x = 12345;
    std::string bytes(static_cast<size_t>(kFileSize), '\0');
    for (int i = 0; i < kFiles; ++i) {
      for (auto& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
      }
      File f;
      f.key = "bundles/b" + std::to_string(i) + ".assetbundle";
      f.md5 = engine::ToHexText(engine::Md5(bytes), false);
      const std::string path = version + "/" + f.key + "." + f.md5;
      fs::create_directories(fs::path(path).parent_path());
      engine::FileSystem::WriteAllText(path, bytes);
      files.push_back(f);
    }
    server.start(folder / "server");
    for (auto& f : files)
      f.url = server.baseUrl() + "/assetbundles/android/release/bench/1.0.1/" + f.key + "." + f.md5;
  }
};

Tree& SharedTree() {
  static Tree tree;
  return tree;
}

// The client's download path: a root object with the bus, the worker and the
// download manager, on a simulated clock that runs frames back to back.
struct Client {
  engine::test::World world;
  std::string dataFolder;

  explicit Client(Tree& tree) {
    engine::ApplicationConfig c;
    c.platform = engine::RuntimePlatform::LinuxEditor;
    c.dataPath = tree.folder / "app/Assets";
    engine::Application::Configure(c);
    OmbrelClient::RegisterClient();
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
    engine::GameObject::Create("GlobalObject");
    auto& f = OmbrelClient::Framework::AppFacade::Instance();
    f.AddManager<OmbrelClient::Message::MobaMessageManager>();
    f.AddManager<OmbrelClient::Framework::ThreadManager>();
    f.AddManager<OmbrelClient::Framework::DownloadManager>();
    world.RunFrames(1);  // the worker thread starts
    dataFolder = OmbrelClient::Utils::Q7QFileUtil::BundleDataPathNew();
  }
  ~Client() {
    OmbrelClient::Framework::AppFacade::Stop();
    world.RunFrames(1);
  }
};

void ClearFolder(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
}

void Update_DownloadManager(benchmark::State& state) {
  Tree& tree = SharedTree();
  Client client(tree);
  auto manager = OmbrelClient::Framework::AppFacade::Instance().GetManager<OmbrelClient::Framework::DownloadManager>();
  for (auto _ : state) {
    state.PauseTiming();
    ClearFolder(client.dataFolder);
    DownloadList list;
    for (auto& f : tree.files)
      list.Set(f.key, DownloadInfo(f.key, f.md5, kFileSize, f.url, client.dataFolder + f.key));
    state.ResumeTiming();
    bool finished = false;
    manager->StartDownload(list, [&] { finished = true; });
    // A failed file ends the run without the finish callback.
    size_t looked = 0;
    while (!finished) {
      client.world.RunFrames(1);
      if (manager->downloadFiles.size() == looked) continue;
      looked = manager->downloadFiles.size();
      for (auto& [path, outcome] : manager->downloadFiles)
        if (outcome != "success") {
          state.SkipWithError(("download failed: " + path).c_str());
          return;
        }
    }
  }
  state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
}

// Where the loop writes a body, and the MD5 of it when the loop checks.
struct Sink {
  std::FILE* file = nullptr;
  engine::Md5Builder* md5 = nullptr;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* sink) {
  auto* s = static_cast<Sink*>(sink);
  if (s->md5) s->md5->Update(data, size * count);
  return std::fwrite(data, size, count, s->file) * size;
}

// The baseline: one libcurl handle fetching the same files one after another
// into files of the same folder, with no checks and no records. With the
// argument 1 it also takes each body's MD5 as it arrives and compares it with
// the list: what the checks cost a loop that does nothing else.
void Update_PlainCurlLoop(benchmark::State& state) {
  Tree& tree = SharedTree();
  const std::string folder = tree.folder / "curl-out";
  const bool check = state.range(0) != 0;
  engine::Md5Builder md5;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
  for (auto _ : state) {
    state.PauseTiming();
    ClearFolder(folder);
    state.ResumeTiming();
    for (int i = 0; i < kFiles; ++i) {
      const std::string path = folder + "/" + std::to_string(i) + ".bin";
      Sink sink{std::fopen(path.c_str(), "wb"), check ? &md5 : nullptr};
      const Tree::File& file = tree.files[static_cast<size_t>(i)];
      curl_easy_setopt(curl, CURLOPT_URL, file.url.c_str());
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
      const CURLcode code = curl_easy_perform(curl);
      std::fclose(sink.file);
      const char* error = code != CURLE_OK ? curl_easy_strerror(code) : nullptr;
      if (!error && check && engine::ToHexText(md5.Final(), false) != file.md5) error = "MD5 mismatch";
      if (error) {
        state.SkipWithError(error);
        curl_easy_cleanup(curl);
        return;
      }
    }
  }
  curl_easy_cleanup(curl);
  state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
}

BENCHMARK(Update_DownloadManager)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(Update_PlainCurlLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The console table, then the manager's throughput over the loop's, without
// and with the loop checking.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) seconds_[r.run_name.str()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto m = seconds_.find("Update_DownloadManager/min_time:3.000/real_time");
    auto b = seconds_.find("Update_PlainCurlLoop/0/min_time:3.000/real_time");
    auto c = seconds_.find("Update_PlainCurlLoop/1/min_time:3.000/real_time");
    if (m == seconds_.end() || m->second <= 0) return;
    if (b != seconds_.end())
      std::printf("\nthroughput of the download manager / the plain libcurl loop: %.2f (goal: at least 0.80)\n",
                  b->second / m->second);
    if (c != seconds_.end())
      std::printf("throughput of the download manager / the same loop checking each MD5: %.2f\n", c->second / m->second);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
