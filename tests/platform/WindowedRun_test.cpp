// The windowed game on a real X server (Xvfb, installed by the scripts): a scripted player walks
// and opens the settings, the window shows that picture, and closing the window the way a window
// manager does ends the run cleanly with the game saved.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/desktop/DesktopWindow.h"

namespace gloop {
namespace {

using namespace std::chrono_literals;

// A child process we started, stopped and reaped when it goes out of scope.
struct Child {
  pid_t pid = -1;
  int code = -1;  // once reaped: the exit code, -1 for a signal
  ~Child() { Stop(); }
  void Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  bool Running() {
    int status = 0;
    if (pid <= 0) return false;
    if (waitpid(pid, &status, WNOHANG) != pid) return true;
    pid = -1;
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
  }
  // The exit code, or -1 when it did not end in time or ended by a signal.
  int Wait(std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(50ms);
    return pid > 0 ? -1 : code;
  }
};

// Starts Xvfb on a free display; its number, or -1.
int StartXvfb(Child& server) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  server.pid = fork();
  if (server.pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed on its time-out takes its server along
    close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  std::string number;
  while (poll(&p, 1, 20000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  return number.empty() ? -1 : std::atoi(number.c_str());
}

// The biggest mapped top-level window: SDL's game window (nothing else runs on this server).
Window FindGameWindow(Display* display) {
  Window root = DefaultRootWindow(display), parent, *children = nullptr, best = 0;
  unsigned count = 0;
  long bestArea = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
    if (long area = long(a.width) * a.height; area > bestArea) bestArea = area, best = children[i];
  }
  if (children) XFree(children);
  return best;
}

// Xlib's default handler ends the whole test process on an X error; a window the game replaces
// while it sets up its GL surface (a BadWindow on our next read) is only a reason to look again.
int xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
  ++xErrors;
  return 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WindowedRun, OnARealDisplayTheScriptedPlayerWalksOpensTheSettingsAndClosingTheWindowSaves) {
  TempFolder temp;
  Child server;
  int number = StartXvfb(server);
  ASSERT_GE(number, 0) << "Xvfb did not start (Debian package xvfb; scripts/setup.sh installs it)";
  std::string displayName = ":" + std::to_string(number);

  std::string data = temp / "data", script = temp / "walk.jsonl", log = temp / "stderr.txt", state = temp / "state.json";
  // Real time: the boot takes several seconds on a sanitizer build of a busy machine.
  std::ofstream(script) << "{\"t\": 7.0, \"joystick\": [0, 1]}\n"
                           "{\"t\": 8.5, \"joystick\": [0, 0]}\n"
                           "{\"t\": 10.0, \"press\": \"Canvas/Interface/Settings/Open\"}\n";
  Child game;
  game.pid = fork();
  if (game.pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setenv("DISPLAY", displayName.c_str(), 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    // Mesa writes the shader variants it compiles to its disk cache from a thread of its own; a
    // window closed while that thread writes makes the sanitizer's leak check at exit fail to
    // stop the process, whatever the game did. The game's own quit is what is tested here.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1), dup2(out, 2);
    // --seconds only bounds a run that is never closed.
    execl(GLOOP_BINARY, GLOOP_BINARY, "--data-dir", data.c_str(), "--script", script.c_str(), "--size", "270x480",
          "--fps", "30", "--seconds", "100", "--dump-state", state.c_str(), nullptr);
    _exit(127);
  }

  std::unique_ptr<Display, int (*)(Display*)> connection(nullptr, XCloseDisplay);
  for (int i = 0; i < 100 && !connection; ++i, std::this_thread::sleep_for(100ms)) connection.reset(XOpenDisplay(displayName.c_str()));
  ASSERT_TRUE(connection);
  Display* display = connection.get();
  XSetErrorHandler(CountXError);
  Window window = 0;
  for (int i = 0; i < 300 && !window && game.Running(); ++i, std::this_thread::sleep_for(100ms)) window = FindGameWindow(display);
  ASSERT_TRUE(window) << "no window opened:\n" << ReadFile(log);

  // The script's press is 10 s into the run; the settings window flies in over the game.
  auto cream = [&](XImage* image) {
    int creamy = 0, total = 0;
    for (int y = 0; y < image->height; y += 4)
      for (int x = 0; x < image->width; x += 4, ++total) {
        unsigned long p = XGetPixel(image, x, y);
        int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
        creamy += r > 235 && g > 228 && b > 200 && b < 245 ? 1 : 0;
      }
    return total ? float(creamy) / float(total) : 0.0f;
  };
  float panel = 0.0f;
  XWindowAttributes size;
  ASSERT_TRUE(XGetWindowAttributes(display, window, &size));
  EXPECT_EQ(size.width, 270);
  EXPECT_EQ(size.height, 480);
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 120 && panel < 0.3f && game.Running(); ++i, std::this_thread::sleep_for(250ms)) {
    XImage* image = XGetImage(display, window, 0, 0, unsigned(size.width), unsigned(size.height), AllPlanes, ZPixmap);
    if (!image) {
      if (Window again = FindGameWindow(display)) window = again;
      continue;
    }
    panel = cream(image);
    rgba.assign(size_t(size.width) * size.height * 4, 255);
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        unsigned long p = XGetPixel(image, x, y);
        uint8_t* o = &rgba[(size_t(y) * size.width + x) * 4];
        o[0] = uint8_t(p >> 16), o[1] = uint8_t(p >> 8), o[2] = uint8_t(p);
      }
    XDestroyImage(image);
  }
  std::string error;
  WritePng(temp / "window.png", {size.width, size.height}, rgba, &error);
  if (const char* keep = std::getenv("GLOOP_WINDOW_SHOT")) WritePng(keep, {size.width, size.height}, rgba, &error);
  EXPECT_GT(panel, 0.3f) << "the settings window never showed on the screen:\n" << ReadFile(log);

  // Close it as a window manager does: WM_DELETE_WINDOW through WM_PROTOCOLS.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &close);
  XFlush(display);
  int code = game.Wait(40s);
  connection.reset();
  std::string printed = ReadFile(log);
  ASSERT_EQ(code, 0) << printed;
  EXPECT_EQ(printed.find("could not press"), std::string::npos) << printed;
  EXPECT_NE(printed.find("interactive run:"), std::string::npos) << printed;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "Settings.sqlite"));
  EXPECT_NE(ReadFile(state).find("\"inventory\""), std::string::npos) << "the run did not end through its save";
}

}  // namespace
}  // namespace gloop
