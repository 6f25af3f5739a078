/*
 * Runs a scripted HTTP server on a thread of its own, so tests can decide what a client receives
 * and when. Serve accepts clients one at a time and Handle reads the request, records its target,
 * picks the answer and sends, holds or withholds it. The script, the records and the stop flag are
 * shared with the test's thread under _mutex. Two signals end the waiting: a byte in the wake pipe
 * for socket waits, and _released for a held answer.
 */
#include "support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace gloop::testing_support {
namespace {

// With listen false the socket is only bound: the system has assigned a port, but connections to
// it are refused.
int ListenOnLoopback(uint16_t& port, bool listen) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("no socket for the test server");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      (listen && ::listen(fd, 16) != 0) || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("the test server cannot listen on 127.0.0.1");
  }
  port = ntohs(addr.sin_port);
  return fd;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

void SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL: a client that gave up must not kill the test process with SIGPIPE.
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += size_t(n);
  }
}

}  // namespace

// The thread starts last, once the socket and the pipe it waits on exist.
ScriptedHttpServer::ScriptedHttpServer(ScriptedAnswer answer) : _answer(std::move(answer)) {
  _listen = ListenOnLoopback(_port, true);
  if (::pipe2(_wake, O_CLOEXEC) != 0) throw std::runtime_error("no wake pipe for the test server");
  _thread = std::thread([this] { Serve(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
  {
    // Set under the lock, so a Handle about to wait on _released cannot miss it. The byte written
    // below is never read, so every later WaitReadable sees it as well. Sockets are closed after
    // the join, when the thread is done with them.
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _released.notify_all();
  char byte = 1;
  (void)!::write(_wake[1], &byte, 1);
  _thread.join();
  for (int client : _unanswered) ::close(client);
  ::close(_listen);
  ::close(_wake[0]);
  ::close(_wake[1]);
}

uint16_t ScriptedHttpServer::UnusedPort() {
  uint16_t port = 0;
  ::close(ListenOnLoopback(port, false));
  return port;
}

std::string ScriptedHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void ScriptedHttpServer::SetAnswer(ScriptedAnswer answer) {
  std::lock_guard lock(_mutex);
  _answer = std::move(answer);
}

void ScriptedHttpServer::SetAnswer(const std::string& target, ScriptedAnswer answer) {
  std::lock_guard lock(_mutex);
  // An answer set for a target keeps precedence even if the general one is changed later.
  _byTarget[target] = std::move(answer);
}

void ScriptedHttpServer::Release() {
  {
    std::lock_guard lock(_mutex);
    // Counted rather than flagged, so Handle can tell a new release from one that came before its
    // request.
    ++_releases;
  }
  _released.notify_all();
}

size_t ScriptedHttpServer::RequestCount() const {
  std::lock_guard lock(_mutex);
  // Counts a request as soon as it has been read, even while its answer is held back.
  return _targets.size();
}

std::vector<std::string> ScriptedHttpServer::Targets() const {
  std::lock_guard lock(_mutex);
  return _targets;
}

// Waits without a time limit for the socket or the wake pipe. The wake byte wins when both are
// ready, so false means the server is stopping.
bool ScriptedHttpServer::WaitReadable(int fd) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {_wake[0], POLLIN, 0}};
  while (::poll(fds, 2, -1) < 0) {
  }
  return !(fds[1].revents & POLLIN) && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
}

void ScriptedHttpServer::Serve() {
  // While Handle holds an answer back, later clients wait in the listen queue.
  while (WaitReadable(_listen)) {
    int client = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    if (Handle(client)) ::close(client);
  }
}

// Returns true when the caller should close the client, including when it hung up or the server is
// stopping.
bool ScriptedHttpServer::Handle(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!WaitReadable(client)) return true;
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return true;
    request.append(buffer, size_t(n));
  }
  // "GET /path HTTP/1.1": the target is the second word.
  size_t from = request.find(' ') + 1, to = request.find(' ', from);
  ScriptedAnswer answer;
  {
    std::unique_lock lock(_mutex);
    // For "GET /ping HTTP/1.1" from is 4 and to is 9, which gives the five characters "/ping".
    std::string target = request.substr(from, to - from);
    _targets.push_back(target);
    auto own = _byTarget.find(target);
    // Copied on arrival, so a SetAnswer made while this one is held affects later requests only.
    answer = own != _byTarget.end() ? own->second : _answer;
    if (answer.never) {
      // The destructor closes it; returning false keeps Serve from doing so now.
      _unanswered.push_back(client);
      return false;
    }
    // Only a Release() after this request arrived lets it go.
    uint64_t seen = _releases;
    // If seen is 2, the Release that raises the count to 3 ends the wait. The wait gives up the
    // lock meanwhile, so Release and the getters can still take it.
    if (answer.hold) _released.wait(lock, [&] { return _releases > seen || _stopping; });
    if (_stopping) return true;
  }
  // Sent after the lock is given up, so a slow client does not block the test's own calls.
  SendAll(client, "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + answer.body);
  return true;
}

}  // namespace gloop::testing_support
