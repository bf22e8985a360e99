// Demo files: what the writer writes the reader reads back; cut, damaged and hostile files
// never read past their end and keep their whole frames; the recorder and the player on the
// scripted platform give the same answers in the same order and notice when the game leaves
// the demo's path.
#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/demo_session.h"
#include "platform/demo_file.h"
#include "platform/demo_player.h"
#include "platform/demo_recorder.h"
#include "platform/demo_writer.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"
#include "temp_dir.h"

namespace {

DemoHeader sampleHeader() {
  DemoHeader h;
  h.program = "blastwick";
  h.startMapHash = 0x1122334455667788ull;
  h.dataFilesHash = 42;
  h.width = 1024;
  h.height = 768;
  return h;
}

DemoRecord clock(uint32_t ms) {
  DemoRecord r;
  r.ask = DemoAsk::Clock;
  r.ms = ms;
  return r;
}

DemoRecord held(int key, bool yes) {
  DemoRecord r;
  r.ask = DemoAsk::KeyHeld;
  r.heldKey = static_cast<uint8_t>(key);
  r.yes = yes;
  return r;
}

DemoRecord keyDown(int key) {
  DemoRecord r;
  r.ask = DemoAsk::Event;
  r.eventType = static_cast<uint8_t>(EventType::KeyDown);
  r.key = key;
  return r;
}

DemoRecord noEvent() {
  DemoRecord r;
  r.ask = DemoAsk::NoEvent;
  return r;
}

DemoRecord chosen(const std::string& path) {
  DemoRecord r;
  r.ask = DemoAsk::FileChoice;
  r.choice = static_cast<uint8_t>(FileChoice::Chosen);
  r.path = path;
  return r;
}

std::vector<unsigned char> block(DemoBlock kind, const std::vector<DemoRecord>& records) {
  std::vector<unsigned char> payload, out;
  for (const DemoRecord& r : records) appendDemoRecord(r, payload);
  appendDemoBlock(kind, payload, out);
  return out;
}

// A header, three frames and a closing block; `ends` gets the size after each part.
std::vector<unsigned char> smallDemo(std::vector<size_t>* ends = nullptr) {
  std::vector<unsigned char> bytes;
  appendDemoHeader(sampleHeader(), bytes);
  if (ends) ends->push_back(bytes.size());
  const std::vector<std::vector<DemoRecord>> frames = {
      {clock(1000), keyDown(vk::Up), noEvent(), held(vk::Up, true)},
      {clock(1016), chosen("/tmp/a map.las")},
      {clock(1032), held(vk::LButton, false)},
  };
  for (const auto& f : frames) {
    const std::vector<unsigned char> b = block(DemoBlock::Frame, f);
    bytes.insert(bytes.end(), b.begin(), b.end());
    if (ends) ends->push_back(bytes.size());
  }
  const std::vector<unsigned char> closing = block(DemoBlock::Closing, {clock(1040)});
  bytes.insert(bytes.end(), closing.begin(), closing.end());
  return bytes;
}

// A demo of these frames and no closing records, as the player gets it from the reader.
Demo demoOf(const std::vector<std::vector<DemoRecord>>& frames) {
  std::vector<unsigned char> bytes;
  appendDemoHeader(sampleHeader(), bytes);
  for (const auto& f : frames) {
    const std::vector<unsigned char> b = block(DemoBlock::Frame, f);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  const std::vector<unsigned char> closing = block(DemoBlock::Closing, {});
  bytes.insert(bytes.end(), closing.begin(), closing.end());
  Demo demo;
  parseDemo(bytes.data(), bytes.size(), demo);
  return demo;
}

// Parses from a copy of exactly `size` bytes, so reading one byte past them is an ASan fault.
DemoRead parseExactly(const std::vector<unsigned char>& bytes, size_t size, Demo& demo) {
  std::vector<unsigned char> copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  return parseDemo(copy.data(), copy.size(), demo);
}

TEST(DemoFile, ReadsBackWhatWasWritten) {
  const std::vector<unsigned char> bytes = smallDemo();
  Demo demo;
  ASSERT_EQ(parseDemo(bytes.data(), bytes.size(), demo), DemoRead::Ok);
  EXPECT_EQ(demo.header.program, "blastwick");
  EXPECT_EQ(demo.header.startMapHash, 0x1122334455667788ull);
  EXPECT_EQ(demo.header.width, 1024);
  ASSERT_EQ(demo.frames.size(), 3u);
  const std::vector<DemoRecord> first = demoRecords(demo, demo.frames[0]);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[1].ask, DemoAsk::Event);
  EXPECT_EQ(first[1].key, vk::Up);
  EXPECT_EQ(first[3].yes, 1);
  EXPECT_EQ(demoRecords(demo, demo.frames[1])[1].path, "/tmp/a map.las");
  const std::vector<DemoRecord> closing = demoRecords(demo, demo.closing);
  ASSERT_EQ(closing.size(), 1u);
  EXPECT_EQ(closing[0].ms, 1040u);
  EXPECT_TRUE(demo.cut.empty());

  const std::string listing = describeDemo(demo, true);
  EXPECT_NE(listing.find("program \"blastwick\""), std::string::npos) << listing;
  EXPECT_NE(listing.find("frames 3\nends in order"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  key-held key 38 held 1\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  file choice 0 path \"/tmp/a map.las\"\n"), std::string::npos) << listing;
}

TEST(DemoFile, CutAtEveryLengthKeepsTheWholeFramesBeforeTheCut) {
  std::vector<size_t> ends;
  const std::vector<unsigned char> bytes = smallDemo(&ends);
  for (size_t size = 0; size < bytes.size(); ++size) {
    Demo demo;
    const DemoRead read = parseExactly(bytes, size, demo);
    if (size < ends[0]) {
      EXPECT_EQ(read, DemoRead::NotDemo) << size;
      continue;
    }
    ASSERT_EQ(read, DemoRead::Ok) << size;
    const size_t whole = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), size) - ends.begin()) - 1;
    EXPECT_EQ(demo.frames.size(), whole) << size;
    EXPECT_EQ(demo.cut, "cut short after frame " + std::to_string(whole)) << size;
    EXPECT_TRUE(demoRecords(demo, demo.closing).empty()) << size;
  }
}

TEST(DemoFile, DamageEndsTheDemoAtTheLastGoodFrame) {
  std::vector<size_t> ends;
  const std::vector<unsigned char> good = smallDemo(&ends);
  const size_t second = ends[1];  // where the second frame's block starts
  struct Case {
    const char* what;
    size_t at;
    unsigned char value;
  } cases[] = {
      {"unknown block kind", second, 7},
      {"length beyond any frame", second + 4, 0x7F},
      {"unknown record", second + 5, 0},
      {"file choice out of range", second + 5 + 5 + 1, 9},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = good;
    bytes[c.at] = c.value;
    Demo demo;
    ASSERT_EQ(parseDemo(bytes.data(), bytes.size(), demo), DemoRead::Ok) << c.what;
    EXPECT_EQ(demo.frames.size(), 1u) << c.what;
    EXPECT_FALSE(demo.cut.empty()) << c.what;
  }
  // A frame that read nothing, not even the clock, was not recorded by the game.
  std::vector<unsigned char> empty;
  appendDemoHeader(sampleHeader(), empty);
  const std::vector<unsigned char> nothing = block(DemoBlock::Frame, {});
  empty.insert(empty.end(), nothing.begin(), nothing.end());
  Demo emptyFrame;
  ASSERT_EQ(parseDemo(empty.data(), empty.size(), emptyFrame), DemoRead::Ok);
  EXPECT_EQ(emptyFrame.cut, "damaged after frame 0");
  // Bytes after the closing block are damage too, though every frame before them plays.
  std::vector<unsigned char> trailing = good;
  trailing.push_back(1);
  Demo demo;
  ASSERT_EQ(parseDemo(trailing.data(), trailing.size(), demo), DemoRead::Ok);
  EXPECT_EQ(demo.frames.size(), 3u);
  EXPECT_EQ(demo.cut, "damaged after frame 3");
}

TEST(DemoFile, ForeignFilesAndOtherVersions) {
  std::vector<unsigned char> bytes = smallDemo();
  Demo demo;
  std::vector<unsigned char> wrongMagic = bytes;
  wrongMagic[0] = 'X';
  EXPECT_EQ(parseDemo(wrongMagic.data(), wrongMagic.size(), demo), DemoRead::NotDemo);
  for (const uint32_t version : {demoFormatVersion - 1, demoFormatVersion + 1}) {
    std::vector<unsigned char> other = bytes;
    other[4] = static_cast<unsigned char>(version);
    EXPECT_EQ(parseDemo(other.data(), other.size(), demo), DemoRead::OtherVersion) << version;
    EXPECT_EQ(demo.header.version, version);
  }
  // A program name longer than any program's is not a header this game wrote.
  DemoHeader h = sampleHeader();
  h.program.assign(maxDemoProgramBytes + 1, 'x');
  std::vector<unsigned char> longName;
  appendDemoHeader(h, longName);
  EXPECT_EQ(parseDemo(longName.data(), longName.size(), demo), DemoRead::NotDemo);
}

TEST(DemoFile, DifferencesAreNamedOnOneLine) {
  const DemoHeader ours = sampleHeader();
  struct Case {
    void (*change)(DemoHeader&);
    const char* line;
  } cases[] = {
      {[](DemoHeader&) {}, ""},
      {[](DemoHeader& h) { h.program = "blastwick_d"; },
       "was recorded by blastwick_d (this is blastwick)"},
      {[](DemoHeader& h) { h.dataFilesHash = 7; }, "was recorded with another data folder"},
      {[](DemoHeader& h) {
         h.program = "blastwick_b";
         h.startMapHash = 0;
         h.dataFilesHash = 0;
       },
       "was recorded by blastwick_b (this is blastwick), with another start map, with another "
       "data folder"},
      // The window size is what the demo was seen in, not a reason to refuse it.
      {[](DemoHeader& h) { h.width = 640; }, ""},
  };
  for (const Case& c : cases) {
    DemoHeader theirs = ours;
    c.change(theirs);
    EXPECT_EQ(demoDifferences(theirs, ours), c.line);
  }
}

std::vector<unsigned char> fileBytes(const std::string& path) {
  const std::string bytes = readFile(path);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

TEST(DemoWriter, WritesWholeFramesAndTheClosingRecords) {
  TempDir dir;
  const std::string path = dir.path() + "/w.dem";
  DemoWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open(path, sampleHeader(), error)) << error;
  // More frames than the buffer holds at once.
  const int frames = static_cast<int>(DemoWriter::bufferBytes / 10);
  for (int f = 0; f < frames; ++f) {
    writer.add(clock(static_cast<uint32_t>(f)));
    writer.endFrame();
  }
  writer.add(keyDown(vk::Escape));
  ASSERT_TRUE(writer.close());
  const std::vector<unsigned char> bytes = fileBytes(path);
  Demo demo;
  ASSERT_EQ(parseDemo(bytes.data(), bytes.size(), demo), DemoRead::Ok);
  ASSERT_EQ(demo.frames.size(), static_cast<size_t>(frames));
  EXPECT_EQ(demoRecords(demo, demo.frames.back())[0].ms, static_cast<uint32_t>(frames - 1));
  ASSERT_EQ(demoRecords(demo, demo.closing).size(), 1u);
  EXPECT_TRUE(demo.cut.empty());

  DemoWriter nowhere;
  EXPECT_FALSE(nowhere.open(dir.path() + "/no/such/folder.dem", sampleHeader(), error));
  EXPECT_FALSE(error.empty());
}

TEST(DemoWriter, AKilledRecordingEndsOnItsLastWholeFrame) {
  TempDir dir;
  const std::string path = dir.path() + "/killed.dem";
  for (int signal : {SIGTERM, SIGINT}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DemoWriter writer;
      std::string error;
      if (!writer.open(path, sampleHeader(), error)) _exit(3);
      writer.flushOnSignals();
      for (uint32_t f = 0; f < 3; ++f) {
        writer.add(clock(f));
        writer.endFrame();
      }
      writer.add(clock(99));  // a frame under way is lost
      raise(signal);
      _exit(4);  // not reached: the signal ends the program as it would without a demo
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    const std::vector<unsigned char> bytes = fileBytes(path);
    Demo demo;
    ASSERT_EQ(parseDemo(bytes.data(), bytes.size(), demo), DemoRead::Ok);
    EXPECT_EQ(demo.frames.size(), 3u);
    EXPECT_EQ(demo.cut, "cut short after frame 3");
  }
}

std::atomic<int> handedOn{0};

void countHandOns(int) { handedOn.fetch_add(1); }

size_t pipeHolds(int fd) {
  int bytes = 0;
  ioctl(fd, FIONREAD, &bytes);
  return static_cast<size_t>(bytes);
}

// Until `done` holds or `limit` passes; whether it holds.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

// A kill often reaches a recording twice at once, from the sender and from a supervising parent,
// and on two threads. The second handler hands its signal on, which may end the program, only
// once the first has written every frame out: here the first is held up by a full pipe.
TEST(DemoWriter, ASecondSignalWaitsForTheFirstToWriteTheFramesOut) {
  TempDir dir;
  const std::string path = dir.path() + "/slow.dem";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int in = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(in, 0);
  const int capacity = fcntl(in, F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacity, 0);
  struct sigaction count {}, term, interrupt;
  count.sa_handler = countHandOns;
  sigemptyset(&count.sa_mask);
  sigaction(SIGTERM, &count, &term);
  sigaction(SIGINT, &count, &interrupt);

  std::vector<unsigned char> expected;
  appendDemoHeader(sampleHeader(), expected);
  DemoWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open(path, sampleHeader(), error)) << error;
  writer.flushOnSignals();
  for (uint32_t f = 0; expected.size() < 4 * static_cast<size_t>(capacity); ++f) {
    writer.add(clock(f));
    writer.endFrame();
    const std::vector<unsigned char> b = block(DemoBlock::Frame, {clock(f)});
    expected.insert(expected.end(), b.begin(), b.end());
  }
  ASSERT_LT(expected.size(), DemoWriter::bufferBytes);  // all of it still in the buffer

  int stop[2];
  ASSERT_EQ(pipe(stop), 0);
  auto waitForStop = [&] {
    char c;
    while (read(stop[0], &c, 1) < 0 && errno == EINTR) {
    }
  };
  std::thread first(waitForStop), second(waitForStop);
  pthread_kill(first.native_handle(), SIGTERM);
  EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return pipeHolds(in) == size_t(capacity); }));
  pthread_kill(second.native_handle(), SIGINT);
  // Time for a second handler that does not wait to hand on, which it does at once. Neither may
  // before the pipe is read: the first is still writing into it.
  within(std::chrono::milliseconds(250), [] { return handedOn > 0; });
  EXPECT_EQ(handedOn, 0);
  std::vector<unsigned char> got(expected.size());
  size_t drained = 0;
  EXPECT_TRUE(within(std::chrono::seconds(10), [&] {
    const ssize_t n = read(in, got.data() + drained, got.size() - drained);
    if (n > 0) drained += static_cast<size_t>(n);
    return drained == got.size() && handedOn == 2;
  }));
  ASSERT_EQ(write(stop[1], "go", 2), 2);
  first.join();
  second.join();
  EXPECT_EQ(got, expected);

  writer.close();
  sigaction(SIGTERM, &term, nullptr);
  sigaction(SIGINT, &interrupt, nullptr);
  for (int fd : {in, stop[0], stop[1]}) close(fd);
}

// The program runs with SDL's own handlers, which turn the two signals into a quit request and
// return: the recording keeps its whole frames and hands the signal on, so the program still
// sees the request and ends in order.
TEST(DemoWriter, UnderSdlsSignalHandlersTheFramesAreKeptAndTheQuitStillComes) {
  TempDir dir;
  const std::string path = dir.path() + "/sdl.dem";
  for (int signal : {SIGTERM, SIGINT}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      unsetenv("SDL_NO_SIGNAL_HANDLERS");
      if (SDL_Init(SDL_INIT_EVENTS) != 0) _exit(3);
      DemoWriter writer;
      std::string error;
      if (!writer.open(path, sampleHeader(), error)) _exit(4);
      writer.flushOnSignals();
      for (uint32_t f = 0; f < 3; ++f) {
        writer.add(clock(f));
        writer.endFrame();
      }
      writer.add(clock(99));
      raise(signal);
      SDL_PumpEvents();
      _exit(SDL_HasEvent(SDL_QUIT) ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << signal;
    const std::vector<unsigned char> bytes = fileBytes(path);
    Demo demo;
    ASSERT_EQ(parseDemo(bytes.data(), bytes.size(), demo), DemoRead::Ok);
    EXPECT_EQ(demo.frames.size(), 3u);
    EXPECT_EQ(demo.cut, "cut short after frame 3");
  }
}

// What the game reads from the recorder, the player gives back in the same order.
TEST(DemoPlatforms, PlayerGivesBackWhatTheRecorderRead) {
  TempDir dir;
  const std::string path = dir.path() + "/p.dem";
  ScriptedPlatform live;
  DemoWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open(path, sampleHeader(), error));
  {
    DemoRecorder recorder(live, writer);
    live.yesAnswer = true;
    EXPECT_TRUE(recorder.askYesNo("before the window", "?", false));  // not recorded
    WindowRequest request;
    request.resizable = false;
    ASSERT_TRUE(recorder.openWindow(request));
    live.seed = 77;
    EXPECT_EQ(recorder.randomSeed(), 77u);
    live.clock = 5000;
    EXPECT_EQ(recorder.milliseconds(), 5000u);
    live.keyDown(vk::Space);
    live.text(std::string("\xFC", 1) + '\0');
    PlatformEvent e;
    EXPECT_TRUE(recorder.pollEvent(e));
    EXPECT_TRUE(recorder.pollEvent(e));
    EXPECT_FALSE(recorder.pollEvent(e));
    live.held.insert(vk::Up);
    EXPECT_TRUE(recorder.keyHeld(vk::Up));
    EXPECT_FALSE(recorder.keyHeld(vk::Left));
    live.cursor = {300, 200};
    recorder.cursorPosition();
    recorder.swapBuffers();
    live.fileChoice = FileChoice::Chosen;
    live.chosenPath = "/somewhere/x.las";
    std::string chosenPath;
    recorder.chooseFile(FileDialogRequest{}, chosenPath);
    recorder.closeWindow();
  }
  ASSERT_TRUE(writer.close());

  const std::vector<unsigned char> bytes = fileBytes(path);
  Demo demo;
  ASSERT_EQ(parseDemo(bytes.data(), bytes.size(), demo), DemoRead::Ok);
  ASSERT_EQ(demo.frames.size(), 1u);
  // Seed, clock, two events, no event, two keys, cursor.
  EXPECT_EQ(demoRecords(demo, demo.frames[0]).size(), 8u);

  ScriptedPlatform viewer;
  DemoPlayer player(viewer, demo, DemoPace::Fastest, DemoPlayer::Clock::now());
  EXPECT_FALSE(player.askYesNo("before the window", "?", false));  // a demo plays in a window
  WindowRequest request;
  request.resizable = false;
  ASSERT_TRUE(player.openWindow(request));
  EXPECT_EQ(player.randomSeed(), 77u);
  EXPECT_EQ(player.milliseconds(), 5000u);
  PlatformEvent e;
  ASSERT_TRUE(player.pollEvent(e));
  EXPECT_EQ(e.type, EventType::KeyDown);
  EXPECT_EQ(e.key, vk::Space);
  ASSERT_TRUE(player.pollEvent(e));
  EXPECT_EQ(e.type, EventType::Text);
  EXPECT_EQ(e.text, std::string("\xFC", 1) + '\0');
  EXPECT_FALSE(player.pollEvent(e));
  EXPECT_TRUE(player.keyHeld(vk::Up));
  EXPECT_FALSE(player.keyHeld(vk::Left));
  EXPECT_EQ(player.cursorPosition().x, 300);
  player.swapBuffers();
  EXPECT_EQ(player.framesPlayed(), 1u);
  std::string path2;
  EXPECT_EQ(player.chooseFile(FileDialogRequest{}, path2), FileChoice::Chosen);
  EXPECT_EQ(path2, "/somewhere/x.las");
  EXPECT_FALSE(player.mayWriteFiles());
  // The demo is over: the game is told its window closed.
  ASSERT_TRUE(player.pollEvent(e));
  EXPECT_EQ(e.type, EventType::Close);
  EXPECT_TRUE(player.outOfStep().empty());
  player.closeWindow();
}

TEST(DemoPlatforms, AGameThatLeavesTheDemoIsStoppedWithTheReason) {
  const Demo demo = demoOf({{clock(10), held(vk::Up, true)}, {clock(26)}});
  struct Case {
    void (*game)(DemoPlayer&);
    const char* reason;
  } cases[] = {
      {[](DemoPlayer& p) { p.milliseconds(), p.keyHeld(vk::Left); },
       "the game asked for key-held 37 where the demo holds key-held 38 in frame 1"},
      {[](DemoPlayer& p) { p.milliseconds(), p.cursorPosition(); },
       "the game asked for cursor where the demo holds key-held 38 in frame 1"},
      {[](DemoPlayer& p) { p.milliseconds(), p.swapBuffers(); },
       "the game ended the frame before reading all of its records in frame 1"},
      {[](DemoPlayer& p) { p.milliseconds(), p.keyHeld(vk::Up), p.milliseconds(); },
       "the game asked for clock after the last record of the frame in frame 1"},
  };
  for (const Case& c : cases) {
    ScriptedPlatform viewer;
    DemoPlayer player(viewer, demo, DemoPace::Fastest, DemoPlayer::Clock::now());
    c.game(player);
    EXPECT_EQ(player.outOfStep(), c.reason);
    PlatformEvent e;
    ASSERT_TRUE(player.pollEvent(e));
    EXPECT_EQ(e.type, EventType::Close);
  }
}

TEST(DemoPlatforms, RecordedPaceWaitsForTheRealClock) {
  const Demo demo = demoOf({{clock(1000)}, {clock(1016)}, {clock(1500)}});
  ScriptedPlatform viewer;
  viewer.clock = 7;
  DemoPlayer player(viewer, demo, DemoPace::Recorded, DemoPlayer::Clock::now());
  for (int f = 0; f < 3; ++f) {
    player.milliseconds();
    player.swapBuffers();
  }
  EXPECT_EQ(viewer.clock, 7u + 500u);
  // Played as fast as possible, nothing waits.
  ScriptedPlatform fast;
  DemoPlayer timing(fast, demo, DemoPace::Fastest, DemoPlayer::Clock::now());
  for (int f = 0; f < 3; ++f) {
    timing.milliseconds();
    timing.swapBuffers();
  }
  EXPECT_TRUE(fast.sleeps.empty());
  EXPECT_EQ(timing.frameMs().size(), 2u);
}

TEST(DemoPlatforms, TheViewerStopsThePlaybackWithEscape) {
  const Demo demo = demoOf({{noEvent()}, {noEvent()}});
  ScriptedPlatform viewer;
  DemoPlayer player(viewer, demo, DemoPace::Fastest, DemoPlayer::Clock::now());
  PlatformEvent e;
  EXPECT_FALSE(player.pollEvent(e));
  player.swapBuffers();
  viewer.keyDown(vk::Escape);
  ASSERT_TRUE(player.pollEvent(e));
  EXPECT_EQ(e.type, EventType::Close);
  EXPECT_TRUE(player.outOfStep().empty());
}

// Past its end a demo gives the game only Close events; the quit question one raises (edits the
// recorded game left unsaved) lets the game end instead of asking for ever.
TEST(DemoPlatforms, AQuestionPastTheEndLetsTheGameEnd) {
  const Demo demo = demoOf({{noEvent()}});
  ScriptedPlatform viewer;
  DemoPlayer player(viewer, demo, DemoPace::Fastest, DemoPlayer::Clock::now());
  WindowRequest request;
  request.width = 64;
  request.height = 64;
  ASSERT_TRUE(player.openWindow(request));
  PlatformEvent e;
  EXPECT_FALSE(player.pollEvent(e));
  player.swapBuffers();
  ASSERT_TRUE(player.pollEvent(e));
  EXPECT_EQ(e.type, EventType::Close);
  EXPECT_TRUE(player.askYesNo("?", "UYARI", true));
  player.closeWindow();
}

}  // namespace
