#include "platform/demo_writer.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/demo_file.h"

namespace {

constexpr int caught[2] = {SIGTERM, SIGINT};
struct sigaction before[2];
std::atomic<DemoWriter*> active{nullptr};

// Signals from here on wait until the returned set is given back.
sigset_t holdSignals() {
  sigset_t hold, old;
  sigemptyset(&hold);
  for (int s : caught) sigaddset(&hold, s);
  pthread_sigmask(SIG_BLOCK, &hold, &old);
  return old;
}

void releaseSignals(const sigset_t& old) { pthread_sigmask(SIG_SETMASK, &old, nullptr); }

}  // namespace

DemoWriter::~DemoWriter() { close(); }

bool DemoWriter::open(const std::string& path, const DemoHeader& header, std::string& error) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::vector<unsigned char> bytes;
  appendDemoHeader(header, bytes);
  commit(bytes);
  return true;
}

void DemoWriter::flushOnSignals() {
  DemoWriter* none = nullptr;
  if (fd_ < 0 || !active.compare_exchange_strong(none, this)) return;
  struct sigaction action {};
  action.sa_sigaction = [](int signal, siginfo_t* info, void* context) {
    onSignal(signal);
    const struct sigaction& previous = before[signal == SIGTERM ? 0 : 1];
    if (previous.sa_flags & SA_SIGINFO) {
      previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler == SIG_DFL) {
      // Ended as the signal would have ended the program without us.
      sigaction(signal, &previous, nullptr);
      raise(signal);
    } else if (previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
    }
  };
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  // Neither signal interrupts the handler on its own thread: it would wait on itself below.
  sigemptyset(&action.sa_mask);
  for (int s : caught) sigaddset(&action.sa_mask, s);
  for (int i = 0; i < 2; ++i) sigaction(caught[i], &action, &before[i]);
  signalsTaken_ = true;
}

// Only write(2) and atomics: nothing here may allocate or take a lock. When the buffer is being
// written out on another thread (the main loop, or the handler of a second signal: a kill often
// reaches a recording twice, from the sender and from a supervising parent), this waits for it,
// since what follows may end the program before that write is done.
void DemoWriter::onSignal(int) {
  DemoWriter* w = active.load();
  if (!w) return;
  while (w->busy_.exchange(true)) {
  }
  const int savedErrno = errno;
  const size_t from = w->written_.load();
  const size_t to = w->committed_.load();
  size_t at = from;
  while (at < to) {
    const ssize_t n = ::write(w->fd_, w->buffer_ + at, to - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  w->written_.store(at);
  w->busy_.store(false);
  errno = savedErrno;
}

void DemoWriter::add(const DemoRecord& record) { appendDemoRecord(record, frame_); }

void DemoWriter::endFrame() { commitBlock(DemoBlock::Frame); }

void DemoWriter::commitBlock(DemoBlock kind) {
  block_.clear();
  appendDemoBlock(kind, frame_, block_);
  frame_.clear();
  commit(block_);
}

bool DemoWriter::close() {
  if (fd_ < 0) return !failed_;
  commitBlock(DemoBlock::Closing);
  writeBuffered();
  if (signalsTaken_) {
    for (int i = 0; i < 2; ++i) sigaction(caught[i], &before[i], nullptr);
    signalsTaken_ = false;
    active.store(nullptr);
  }
  if (::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

void DemoWriter::commit(const std::vector<unsigned char>& bytes) {
  if (bytes.size() > bufferBytes - committed_.load()) writeBuffered();
  if (bytes.size() > bufferBytes) {
    const sigset_t old = holdSignals();
    failed_ = !writeAll(bytes.data(), bytes.size()) || failed_;
    releaseSignals(old);
    return;
  }
  const size_t at = committed_.load();
  std::memcpy(buffer_ + at, bytes.data(), bytes.size());
  committed_.store(at + bytes.size());
}

// The signals are held back on this thread, so a handler that waits for this runs on another.
void DemoWriter::writeBuffered() {
  const sigset_t old = holdSignals();
  while (busy_.exchange(true)) {
  }
  const size_t from = written_.load();
  const size_t to = committed_.load();
  failed_ = !writeAll(buffer_ + from, to - from) || failed_;
  written_.store(0);
  committed_.store(0);
  busy_.store(false);
  releaseSignals(old);
}

bool DemoWriter::writeAll(const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}
