// The demo writer: records gather per frame and go to the file a whole frame at a time through
// a fixed buffer. The buffer is written at exit, when full, and from SIGTERM and SIGINT with
// write(2) alone, so a recording that is killed still ends on its last whole frame.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/demo_fields.h"

class DemoWriter {
 public:
  DemoWriter() = default;
  ~DemoWriter();
  DemoWriter(const DemoWriter&) = delete;
  DemoWriter& operator=(const DemoWriter&) = delete;

  // Creates the file and buffers the header; false with `error` set when it cannot be created.
  bool open(const std::string& path, const DemoHeader& header, std::string& error);
  // Writes what is buffered when SIGTERM or SIGINT arrives, then lets the signal go on to
  // whatever handled it before. One writer at a time; closing it gives the signals back.
  void flushOnSignals();

  void add(const DemoRecord& record);  // to the frame being recorded
  void endFrame();                      // that frame, whole, to the buffer
  // The records since the last frame as the closing block, everything written, file closed.
  // False when something could not be written.
  bool close();

  static constexpr size_t bufferBytes = 1 << 16;

 private:
  // The records of frame_ as one block of this kind, to the buffer; frame_ starts over.
  void commitBlock(DemoBlock kind);
  void commit(const std::vector<unsigned char>& bytes);
  void writeBuffered();  // with the signals held back
  bool writeAll(const unsigned char* data, size_t size);
  static void onSignal(int signal);

  int fd_ = -1;
  bool failed_ = false;
  bool signalsTaken_ = false;
  std::vector<unsigned char> frame_;  // encoded records of the frame being recorded
  std::vector<unsigned char> block_;
  // Bytes [written_, committed_) of buffer_ are whole blocks not yet in the file. The signal
  // handler reads only these and the buffer itself, which never moves.
  unsigned char buffer_[bufferBytes];
  std::atomic<size_t> written_{0};
  std::atomic<size_t> committed_{0};
  std::atomic<bool> busy_{false};  // the buffer is being written out; the others wait
};
