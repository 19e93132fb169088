// Outgoing game-server packets: bodies framed and signed per second
// (GameSocket::MakeLCPacket: the scrambled body digested with the signing
// code, the head, the digest and the body copied into one packet), beside MD5
// alone over the same number of bytes (code and body) in the same run, for
// 1 KiB and 64 KiB bodies. After the usual table the program prints the
// framing's throughput as a share of MD5 alone's (CPU time, one run).
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

#include "bench/BenchSupport.h"

#include "engine/net/Md5.h"
#include "engine/test/World.h"
#include "net/GameSocket.h"

namespace {

std::vector<uint8_t> Body(size_t n) {
  std::vector<uint8_t> body(n);
  for (size_t i = 0; i < n; ++i) body[i] = static_cast<uint8_t>(i * 31 + 7);
  return body;
}

void BM_FrameAndSign(benchmark::State& state) {
  const auto body = Body(static_cast<size_t>(state.range(0)));
  engine::test::World world;
  const auto& socket = OmbrelClient::Net::GameSocket::getInstance();
  for (auto _ : state) {
    auto packet = socket.MakeLCPacket(body);
    benchmark::DoNotOptimize(packet.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_FrameAndSign)->Arg(1024)->Arg(64 * 1024);

// Baseline: one MD5 over the 28 code bytes and the body, nothing else.
void BM_Md5Only(benchmark::State& state) {
  auto input = Body(28 + static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    auto digest = engine::Md5(input.data(), input.size());
    benchmark::DoNotOptimize(digest.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size() - 28));
}
BENCHMARK(BM_Md5Only)->Arg(1024)->Arg(64 * 1024);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* size : {"/1024", "/65536"})
    reporter.PrintThroughput(std::string("BM_FrameAndSign") + size, std::string("BM_Md5Only") + size);
  benchmark::Shutdown();
  return 0;
}
