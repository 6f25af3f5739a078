// A small HTTP server on 127.0.0.1 for tests: answers requests with scripted statuses and bodies (one
// for every target, or one per target), optionally holding an answer back until the test lets it go
// or never giving it, and records what was asked. Clients meet real sockets, statuses and time-outs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gloop::testing_support {

struct ScriptedAnswer {
  int status = 200;
  std::string body = {};
  // The request is read and recorded, and the answer waits for the next Release() (or the server's end).
  bool hold = false;
  // The request is read and recorded and never answered: the connection stays open until the server
  // ends, while later requests are served as usual.
  bool never = false;
};

class ScriptedHttpServer {
 public:
  explicit ScriptedHttpServer(ScriptedAnswer answer = {});
  ~ScriptedHttpServer();
  ScriptedHttpServer(const ScriptedHttpServer&) = delete;
  ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

  uint16_t Port() const { return _port; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(const std::string& path = "/") const;
  // The answer for every request from now on.
  void SetAnswer(ScriptedAnswer answer);
  // The answer for requests to exactly this target ("/ping"), in place of the general one.
  void SetAnswer(const std::string& target, ScriptedAnswer answer);
  void Release();
  size_t RequestCount() const;
  // Request targets ("/config?x=1") in arrival order.
  std::vector<std::string> Targets() const;

  // A loopback port with nothing listening on it, for refused connections.
  static uint16_t UnusedPort();

 private:
  void Serve();
  // False when the connection was kept open unanswered.
  bool Handle(int client);
  bool WaitReadable(int fd);

  int _listen = -1;
  int _wake[2] = {-1, -1};
  uint16_t _port = 0;
  mutable std::mutex _mutex;
  std::condition_variable _released;
  ScriptedAnswer _answer;
  std::map<std::string, ScriptedAnswer> _byTarget;
  std::vector<int> _unanswered;
  std::vector<std::string> _targets;
  bool _stopping = false;
  uint64_t _releases = 0;
  std::thread _thread;
};

}  // namespace gloop::testing_support
