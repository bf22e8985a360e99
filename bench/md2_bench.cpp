// MD2 costs: loading a player-sized model, and one interpolate-and-draw of a 700-triangle model.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <GL/gl.h>

#include <filesystem>
#include <fstream>

#include "assets/md2_model.h"
#include "bench_window.h"
#include "core/shell.h"
#include "game/model_rules.h"
#include "platform/data_folder.h"
#include "platform/scripted_platform.h"
#include "tests/md2_writer.h"

namespace {

// Times loading and drawing on a generated MD2 file, so no game data is needed. Each benchmark
// installs its own platform, lets ModelFile write the file and point the data folder at it, then
// loads by that object's path. The load case opens no window, while the draw case needs one and
// loads its model once, before timing starts.
const AnimRange playerRanges[] = {{0, 39}, {40, 45}, {46, 53}, {66, 71}};

// A 700-triangle, 198-frame model written into a data folder of its own.
class ModelFile {
 public:
  ModelFile() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/blastwick-md2-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::create_directory(dir_ + "/MD2s");
    const std::vector<unsigned char> bytes = writeMd2(ringModel(700, 198));
    std::ofstream(dir_ + "/MD2s/tris.md2", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    setDataFolder(dir_);
  }
  ~ModelFile() { std::filesystem::remove_all(dir_); }
  const char* path = "C:\\zarvoni\\MD2s\\tris.md2";

 private:
  std::string dir_;
};

void md2Load(benchmark::State& state) {
  ScriptedPlatform os;
  setPlatform(&os);
  ModelFile file;
  for (auto _ : state) {
    // A new model on each pass keeps one load from building on the last; its construction and
    // destruction are timed too.
    Md2Model m;
    m.setAnimationRanges(playerRanges, 4);
    benchmark::DoNotOptimize(m.load(file.path, "", 0, 4));
  }
  setPlatform(nullptr);
}
BENCHMARK(md2Load)->Unit(benchmark::kMicrosecond);

// finish: wait for llvmpipe to rasterise, so the figure includes the pixels.
void md2UpdateAndDraw(benchmark::State& state, bool finish) {
  ScriptedPlatform os;
  if (!openBenchWindow(os, state)) return;
  ModelFile file;
  Md2Model m;
  m.setAnimationRanges(playerRanges, 4);
  m.load(file.path, "", 0, 4);
  m.animating = 1;
  m.setAnimation(0);
  m.wallClamp = 1;
  m.position = vec3(0, 0, -300);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The near plane at 1 is 2 by 1.5, so at the model's distance of 300 the view spans 600 by 450.
  glFrustum(-1, 1, -0.75, 0.75, 1, 1000);
  glMatrixMode(GL_MODELVIEW);
  for (auto _ : state) {
    // Without this step every pass would draw at the same frame time.
    shell.frameTime += 16;
    updateAndDraw(m);
    if (finish) glFinish();
  }
  os.closeWindow();
  setPlatform(nullptr);
}
BENCHMARK_CAPTURE(md2UpdateAndDraw, submit, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(md2UpdateAndDraw, finished, true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a GL context without a display
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
