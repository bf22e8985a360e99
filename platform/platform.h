// What the game asks of the operating system, in the game's own terms: Windows virtual-key
// codes 0..255, screen points in a 1024 x 768 logical space, the three size cases and
// milliseconds. Only platform/ knows how these are served.
#pragma once

#include <cstdint>
#include <string>

enum class MessageIcon { Question, Exclamation, Information, Error };

// How a window size change is reported: the three cases the window procedure tells apart.
enum class SizeKind { Restored = 0, Minimized = 1, Maximized = 2 };

// Text follows the KeyDown of a key that types: what the keyboard layout and its modifiers made
// of the press, as the user sees it.
enum class EventType { KeyDown, KeyUp, LeftButtonDown, Size, Close, Text };

struct PlatformEvent {
  EventType type = EventType::Close;
  int key = 0;              // virtual-key code for KeyDown / KeyUp
  bool repeat = false;      // KeyDown sent by the keyboard's auto-repeat
  SizeKind size = SizeKind::Restored;
  int width = 0, height = 0;  // new client size for Size
  // Text: Windows-1254 bytes, a zero byte for each character the code page lacks.
  std::string text = {};
};

// A point in the logical screen: window-relative, scaled to 1024 x 768, y downwards.
struct ScreenPoint {
  int x = 0, y = 0;
};

// A file chooser's question. Texts are Windows-1254 bytes.
struct FileDialogRequest {
  bool save = false;       // a save chooser; else an open one
  std::string filterName;  // what the listed files are, e.g. "Harita Dosyalar\xFD (*.las)"
  std::string pattern;     // which files are listed, e.g. "*.las"
};

enum class FileChoice { Chosen, Cancelled, Unavailable };

struct WindowRequest {
  std::string title;
  int width = 1024;
  int height = 768;
  int colorBits = 32;
  int depthBits = 16;  // a minimum: the driver may give more
  bool fullscreen = false;
  bool resizable = true;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Message boxes. Strings are Windows-1254 bytes; the platform shows them as such.
  // `owned` boxes belong to the game window and stay above it. Every box is also written to
  // stderr as one line, "caption: text", so no message is lost where no box can be shown.
  // A question that no one answers (no box could be shown, or it was closed) is No.
  virtual bool askYesNo(const std::string& text, const std::string& caption, bool owned) = 0;
  virtual void showMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                           bool owned) = 0;

  // Whether the windowing system answered at all (no display, no window).
  virtual bool ready() = 0;

  // The one window and its double-buffered RGBA GL context.
  virtual bool setFullscreenMode(int width, int height, int bits, int refreshHz) = 0;
  virtual bool openWindow(const WindowRequest& request) = 0;
  virtual void closeWindow() = 0;  // also restores the desktop display mode
  virtual void clientSize(int& width, int& height) = 0;
  virtual void swapBuffers() = 0;
  virtual void* glProcAddress(const char* name) = 0;

  // Events. pollEvent never blocks; waitEvent blocks until one is queued.
  virtual bool pollEvent(PlatformEvent& event) = 0;
  virtual void waitEvent() = 0;

  // Held state of a key or mouse button (1 = left button, 2 = right button) right now.
  virtual bool keyHeld(int virtualKey) = 0;

  virtual ScreenPoint cursorPosition() = 0;
  virtual void setCursorPosition(ScreenPoint point) = 0;
  virtual void showCursor(bool shown) = 0;

  // Asks the user for a file, blocking until the chooser closes. Chosen: `path` is the host
  // path as chosen, never empty. Unavailable: this desktop has no chooser to offer.
  virtual FileChoice chooseFile(const FileDialogRequest& request, std::string& path) = 0;

  virtual uint32_t milliseconds() = 0;
  virtual void sleepMilliseconds(uint32_t ms) = 0;

  // A seed for the game's randoms, taken from a fine clock so that no two runs are alike.
  virtual uint32_t randomSeed() = 0;
  // False while a demo plays back: its paths were chosen on another machine, so replaying it
  // must leave this one's files alone.
  virtual bool mayWriteFiles() = 0;
};

// The platform the program runs on; tests install a scripted one.
Platform& platform();
void setPlatform(Platform* p);
