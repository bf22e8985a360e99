/*
 * Wraps one run of the game in demo recording or playback. runSession picks one of three paths:
 * record through a DemoRecorder, play through a DemoPlayer, or call runEntry directly. The first
 * two install their wrapper as the global platform, run the same entry, and put the real platform
 * back before the wrapper goes out of scope. Headers tie the two sides together: a recording
 * stores what demoHeaderHere returns, and playback compares the stored header with a fresh one.
 * The state dump comes last and needs a run that really started.
 */
#include "app/demo_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/entry.h"
#include "core/shell.h"
#include "game/frame.h"
#include "game/state_dump.h"
#include "platform/data_folder.h"
#include "platform/demo_player.h"
#include "platform/demo_recorder.h"
#include "platform/file_bytes.h"

namespace {

// About seven hours of play; a larger file is not read into memory.
constexpr size_t maxDemoFileBytes = size_t(64) << 20;

// Opens the file before anything runs, so a path that cannot be written ends the session with no
// window shown. ran stays false on that path, which also keeps runSession from dumping a state.
int record(const Options& options, Platform& os, const char* program, bool& ran) {
  const std::string& path = options.demo.record;
  DemoWriter writer;
  std::string error;
  if (!writer.open(path, demoHeaderHere(program), error)) {
    std::fprintf(stderr, "%s: cannot record to %s: %s\n", program, path.c_str(), error.c_str());
    return 1;
  }
  writer.flushOnSignals();
  ran = true;
  DemoRecorder recorder(os, writer);
  setPlatform(&recorder);
  int result = runEntry(options);
  // The recorder is a local object, so the global platform must stop pointing at it before this
  // function returns.
  setPlatform(&os);
  // Closing is where an incomplete file is noticed. It turns even a normal game end into exit code
  // 1, since the demo is what the user asked for.
  if (!writer.close()) {
    std::fprintf(stderr, "%s: the demo %s could not be written whole\n", program, path.c_str());
    result = 1;
  }
  return result;
}

// One line naming why the file cannot be played; empty when it can.
std::string loadDemo(const std::string& path, bool force, const char* program, Demo& demo) {
  std::vector<unsigned char> bytes;
  if (!readFileBytes(path, bytes, maxDemoFileBytes)) {
    // A byte count above the limit is what tells a file that is too large from one that could not
    // be read.
    return path + (bytes.size() > maxDemoFileBytes ? " is too large to be a demo" : " cannot be read");
  }
  switch (parseDemo(bytes.data(), bytes.size(), demo)) {
    case DemoRead::NotDemo:
      return path + " is not a blastwick demo";
    case DemoRead::OtherVersion:
      // Another layout cannot be read at all, so --force does not apply.
      return path + " is a demo of format " + std::to_string(demo.header.version) +
             (demo.header.version > demoFormatVersion ? ", newer than" : ", which is not") +
             " the format this program reads (" + std::to_string(demoFormatVersion) + ")";
    case DemoRead::Ok:
      break;
  }
  const std::string differences = demoDifferences(demo.header, demoHeaderHere(program));
  // force waives the differences in program and data, but not the refusals above, which have
  // returned already.
  if (differences.empty() || force) return "";
  return path + " " + differences + "; --force plays it anyway";
}

// Nearest-rank percentile: the smallest sample that has at least the given share of samples at or
// below it. With 10 frames, 0.5 gives rank 5 and index 4, and 0.95 gives 9.5, rounded up to rank
// 10 and index 9. The clamp keeps a share of 0 on the first sample, and an empty run yields 0.
double percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

void printTimings(const DemoPlayer& player) {
  std::vector<double> frames = player.frameMs();
  std::sort(frames.begin(), frames.end());
  std::printf("frames %zu\nstartup_ms %.2f\nmedian_ms %.2f\np95_ms %.2f\np99_ms %.2f\n",
              player.framesPlayed(), player.startupMs(), percentile(frames, 0.5),
              percentile(frames, 0.95), percentile(frames, 0.99));
  std::fflush(stdout);
}

int playDemo(const Options& options, Platform& os, const char* program,
         std::chrono::steady_clock::time_point started, bool& ran) {
  const std::string& path = options.demo.demoToPlay();
  Demo demo;
  const std::string refusal = loadDemo(path, options.demo.force, program, demo);
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n", program, refusal.c_str());
    return 1;
  }
  // A demo that was cut short is still played. This is a warning on stderr and does not change the
  // exit code.
  if (!demo.cut.empty()) {
    std::fprintf(stderr, "%s: %s is %s; it plays up to there\n", program, path.c_str(),
                 demo.cut.c_str());
  }
  const bool timing = !options.demo.timeDemo.empty();
  ran = true;
  DemoPlayer player(os, demo, timing ? DemoPace::Fastest : DemoPace::Recorded, started);
  // The change goes into a copy. Being windowed makes runEntry skip its full-screen question, so
  // playback does not begin by waiting for an answer.
  Options run = options;
  run.windowed = true;
  setPlatform(&player);
  int result = runEntry(run);
  setPlatform(&os);
  // A mismatch between demo and game overrides the entry's result with 1; the timings below are
  // still printed.
  if (!player.outOfStep().empty()) {
    std::fprintf(stderr, "%s: %s no longer matches the game: %s\n", program, path.c_str(),
                 player.outOfStep().c_str());
    result = 1;
  }
  if (timing) printTimings(player);
  return result;
}

}  // namespace

// Hashes files of the current data folder, so the folder must be set first; runProgram does that
// before runSession. The width and height are stored too, but demoDifferences does not compare
// them.
DemoHeader demoHeaderHere(const char* program) {
  DemoHeader h;
  h.program = program;
  h.startMapHash = hashFileBytes(resolveDataPath(startMapPath()));
  h.dataFilesHash = hashFolderFiles(dataFolder());
  h.width = shell.defaultWidth;
  h.height = shell.defaultHeight;
  return h;
}

// Collects the phrases first and joins them afterwards, so commas fall only between them. Another
// start map and another data folder together give "was recorded with another start map, with
// another data folder".
std::string demoDifferences(const DemoHeader& theirs, const DemoHeader& ours) {
  std::vector<std::string> found;
  if (theirs.program != ours.program) {
    found.push_back("by " + theirs.program + " (this is " + ours.program + ")");
  }
  if (theirs.startMapHash != ours.startMapHash) found.push_back("with another start map");
  if (theirs.dataFilesHash != ours.dataFilesHash) found.push_back("with another data folder");
  if (found.empty()) return "";
  std::string line = "was recorded";
  for (size_t i = 0; i < found.size(); ++i) line += (i ? ", " : " ") + found[i];
  return line;
}

int runSession(const Options& options, Platform& os, const char* program,
               std::chrono::steady_clock::time_point started) {
  int result = 0;
  bool ran = false;  // no game runs when the demo cannot be recorded or played
  if (!options.demo.record.empty()) {
    result = record(options, os, program, ran);
  } else if (!options.demo.demoToPlay().empty()) {
    result = playDemo(options, os, program, started, ran);
  } else {
    ran = true;
    result = runEntry(options);
  }
  const std::string& dump = options.demo.dumpState;
  // framesRun still holds this run's count, because runEntry resets it at its start and not at its
  // end. A failed dump gives exit code 1 whatever the game returned.
  if (ran && !dump.empty() && !writeStateDump(dump, shell.framesRun)) {
    std::fprintf(stderr, "%s: cannot write the state to %s\n", program, dump.c_str());
    result = 1;
  }
  return result;
}
