// A small HTTP server on 127.0.0.1 that a test starts: fixed answers by path, including ones that
// never come, so clients meet real sockets, real status codes and real time-outs.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gloop::testing_support {

// One thread serves connections one after another. _answers and _requests are shared with the
// test's thread under _mutex; _held belongs to the server thread until the destructor has joined
// it.
class LoopbackHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool hang = false;  // read the request, then never answer
  };

  LoopbackHttpServer() {
    _listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(_listen, 16);
    socklen_t len = sizeof addr;
    ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    ::pipe(_wake);
    // Started last, because Serve uses the listening socket and the wake pipe at once.
    _thread = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    // The flag is set before the byte is written: poll waits without a time limit, and once woken
    // the loop must find _stop true. Descriptors are closed only after the join, when the thread
    // no longer uses them.
    _stop = true;
    (void)!::write(_wake[1], "x", 1);
    _thread.join();
    for (int fd : _held) ::close(fd);
    ::close(_listen);
    ::close(_wake[0]);
    ::close(_wake[1]);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Replaces an earlier answer for the same path. The match is exact and includes any query
  // string.
  void Set(const std::string& path, Answer answer) {
    std::lock_guard lock(_mutex);
    _answers[path] = std::move(answer);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  int Port() const { return _port; }
  // Paths requested so far, in order.
  std::vector<std::string> Requests() {
    std::lock_guard lock(_mutex);
    return _requests;
  }

 private:
  void Serve() {
    while (!_stop) {
      pollfd fds[2] = {{_listen, POLLIN, 0}, {_wake[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) continue;
      int fd = ::accept(_listen, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request;
      char buffer[4096];
      // Reads on until the blank line that ends the headers, since they may arrive in several
      // pieces.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
      }
      std::string path;
      // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so 6 - 3 - 1 = 2 characters are taken:
      // "/a".
      if (auto sp = request.find(' '); sp != std::string::npos) path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
      Answer answer{404, "not found", false};
      {
        std::lock_guard lock(_mutex);
        // Recorded before the reply goes out, so a client that has its answer also finds its path
        // in Requests().
        _requests.push_back(path);
        if (auto it = _answers.find(path); it != _answers.end()) answer = it->second;
      }
      if (answer.hang) {
        // Kept open, so the client sees silence rather than a closed connection; the destructor
        // closes it.
        _held.push_back(fd);
        continue;
      }
      std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Length: " + std::to_string(answer.body.size()) +
                          "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + answer.body;
      // write may take only part of the reply, so the loop goes on from what has been sent.
      for (size_t sent = 0; sent < reply.size();) {
        ssize_t n = ::write(fd, reply.data() + sent, reply.size() - sent);
        if (n <= 0) break;
        sent += size_t(n);
      }
      ::close(fd);
    }
  }

  int _listen = -1;
  int _wake[2] = {-1, -1};
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
  std::mutex _mutex;
  std::map<std::string, Answer> _answers;
  std::vector<std::string> _requests;
  std::vector<int> _held;
};

}  // namespace gloop::testing_support
