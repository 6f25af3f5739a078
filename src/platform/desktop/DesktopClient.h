// A run with a picture: the window (or an offscreen surface for screenshots), the renderer, sound,
// live input from keys, mouse, touch and controllers, and the real-time loop.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/RunOptions.h"

namespace gloop {

class Engine;
class InputScript;

class DesktopClient {
 public:
  DesktopClient();
  ~DesktopClient();
  DesktopClient(const DesktopClient&) = delete;
  DesktopClient& operator=(const DesktopClient&) = delete;

  // Before the first scene loads, so every scene's audio host finds the speakers. False with a
  // message when no window or GL ES 3.0 context can be had; a missing sound device only warns.
  bool Open(Engine& engine, const RunOptions& options, std::string* error);

  // Frames until the window closes, `stop` is set or --seconds pass. On screen a frame lasts the
  // real time it took (paced to the game's frame rate); offscreen it lasts 1 / frame rate exactly,
  // so a screenshot of the same seed and script is the same picture.
  void Run(Engine& engine, const RunOptions& options, InputScript& script, const std::atomic<bool>& stop);

  // After the game has quit: draws the last frame into --screenshot. False with a message.
  bool Finish(Engine& engine, std::string* error);

  uint64_t FramesDrawn() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace gloop
