// Texture loading speed: a 256 x 256 DXT5 chain of nine levels, read from a file in a temporary
// data folder and uploaded to an offscreen Mesa context, and the same file parsed without GL.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/file_bytes.h"
#include "assets/gl_extensions.h"
#include "assets/textures.h"
#include "platform/data_folder.h"
#include "platform/scripted_platform.h"

namespace {

// Compares the full path from file to GL texture with reading and parsing alone, using one
// generated DDS file. Main opens the window, fetches the compressed upload entry point, writes the
// file and sets the data folder before the benchmarks run, and removes the folder afterwards. The
// loading case names the file by kChainPath, while the parsing case opens it directly through
// chainHostPath.
const char* const kChainPath = "C:\\zarvoni\\DATA\\chain.dds";
std::string chainHostPath;

// DDS header and nine DXT5 levels (65536 + 16384 + ... + 16 bytes) of arbitrary block bytes.
std::vector<unsigned char> dxt5Chain256() {
  std::vector<unsigned char> file(128, 0);
  const auto put32 = [&file](size_t at, uint32_t v) {
    // Low byte first: 65536 is stored as 00 00 01 00.
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
  };
  file[0] = 'D', file[1] = 'D', file[2] = 'S', file[3] = ' ';
  put32(4, 124);
  put32(4 + 8, 256);
  put32(4 + 12, 256);
  put32(4 + 16, 65536);
  put32(4 + 24, 9);
  file[4 + 80] = 'D', file[4 + 81] = 'X', file[4 + 82] = 'T', file[4 + 83] = '5';
  uint32_t seed = 12345;
  // Halving runs 256, 128 and so on down to 1, and stops when 1 / 2 gives 0; the levels of size 4,
  // 2 and 1 take one 16-byte block each.
  for (uint32_t size = 256; size >= 1; size /= 2) {
    for (uint64_t i = 0; i < dxtLevelBytes(size, size, 16); ++i) {
      // The fixed seed and unsigned wrap-around give the same bytes on every run.
      seed = seed * 1664525u + 1013904223u;
      file.push_back(uint8_t(seed >> 24));
    }
  }
  return file;
}

void LoadDds256Dxt5Chain(benchmark::State& state) {
  for (auto _ : state) {
    GLuint texture = 0;
    loadDDSTexture(&texture, kChainPath);
    // Waits for GL, so the upload counts in the time; deleting the texture keeps the passes from
    // piling up textures.
    glFinish();
    glDeleteTextures(1, &texture);
  }
}
BENCHMARK(LoadDds256Dxt5Chain)->Unit(benchmark::kMicrosecond);

void ParseDds256Dxt5Chain(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<unsigned char> bytes;
    readFileBytes(chainHostPath, bytes);
    DdsImageData image;
    bool zeroLinearSize = false;
    parseDds(bytes.data(), bytes.size(), image, zeroLinearSize);
    benchmark::DoNotOptimize(ddsLevels(image));
  }
}
BENCHMARK(ParseDds256Dxt5Chain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ScriptedPlatform os;
  if (!openScriptedWindow(os, "bench")) {
    std::fprintf(stderr, "no offscreen GL window\n");
    return 1;
  }
  glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
      os.glProcAddress("glCompressedTexImage2DARB"));

  char pattern[] = "/tmp/blastwick-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;
  std::filesystem::create_directory(folder + "/DATA");
  chainHostPath = folder + "/DATA/chain.dds";
  const std::vector<unsigned char> chain = dxt5Chain256();
  std::ofstream(chainHostPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(chain.data()), std::streamsize(chain.size()));
  setDataFolder(folder);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::filesystem::remove_all(folder);
  os.closeWindow();
  setPlatform(nullptr);
  // Anything recorded in os.boxes during the run turns the exit code into 1.
  return os.boxes.empty() ? 0 : 1;
}
