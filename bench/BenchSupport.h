// Pieces shared by the benchmark programs (each *_bench.cpp is a program of
// its own, so these are inline). Main thread only.
//   SampleTables  the sample game's configuration tables in a Lua state of
//                 the program's own, asked by Model_configData while it lives;
//   CpuRatios     the console reporter that also keeps each benchmark's CPU
//                 time, so main can print a measure divided by its baseline
//                 (a figure that holds on a loaded machine).
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config_data/Model_configData.h"
#include "core/log/ClientLogger.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/FileSystem.h"

namespace bench {

class SampleTables {
 public:
  // extraLua runs once the tables are loaded (e.g. to add generated rows).
  explicit SampleTables(const std::string& extraLua = "") {
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
    const auto folder = std::filesystem::path(__FILE__).parent_path().parent_path() / "sample/bundles/lua.assetbundle";
    lua_.SetFileReader([folder](const std::string& name) -> std::optional<std::string> {
      const auto path = folder / name;
      if (!std::filesystem::exists(path)) return std::nullopt;
      return engine::FileSystem::ReadAllText(path.string());
    });
    lua_.DoFile("DataManager");
    if (!extraLua.empty()) lua_.DoString(extraLua);
    Model_configData::SetDataManagerCall([this](const std::string& function, const std::vector<engine::Variant>& args) {
      return lua_.Call("DataManager." + function, args);
    });
  }
  ~SampleTables() { Model_configData::SetDataManagerCall({}); }
  SampleTables(const SampleTables&) = delete;
  SampleTables& operator=(const SampleTables&) = delete;

 private:
  engine::lua::LuaState lua_;
};

class CpuRatios : public benchmark::ConsoleReporter {
 public:
  // With repetitions the median stands for the name; otherwise the single run.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = r.run_name.str();
      if (median || !fromMedian_.count(name)) {
        cpu_[name] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        if (median) fromMedian_[name] = true;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // "<measure>  <ratio> x <baseline>", when both ran.
  void Print(const std::string& measure, const std::string& baseline) const {
    if (auto r = Ratio(measure, baseline)) std::printf("%-28s %8.2f x %s\n", measure.c_str(), *r, baseline.c_str());
  }
  // Throughput of the measure as a share of the baseline's (the baseline's
  // CPU time over the measure's): "<measure>  <share> of <baseline>'s throughput".
  void PrintThroughput(const std::string& measure, const std::string& baseline) const {
    if (auto r = Ratio(measure, baseline))
      std::printf("%-28s %8.2f of %s's throughput\n", measure.c_str(), 1 / *r, baseline.c_str());
  }
  // CPU time of the measure over the baseline's, when both ran.
  std::optional<double> Ratio(const std::string& measure, const std::string& baseline) const {
    auto m = cpu_.find(measure), b = cpu_.find(baseline);
    if (m == cpu_.end() || b == cpu_.end() || b->second <= 0 || m->second <= 0) return std::nullopt;
    return m->second / b->second;
  }

 private:
  std::map<std::string, double> cpu_;  // seconds
  std::map<std::string, bool> fromMedian_;
};

}  // namespace bench
