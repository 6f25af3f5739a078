// Plain HTTP(S) GETs that the loop polls, for the outside services that talk to a server.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace gloop {

struct HttpRequest {
  std::string url;
  // Whole transfer, connection included, in real seconds. An answer that takes longer is a failure.
  double timeoutSeconds = 5.0;
  // A larger body is cut off and the transfer fails: no server of ours sends that much.
  size_t maxResponseBytes = size_t{4} << 20;
};

struct HttpResponse {
  // 0 when no HTTP answer came (no route, refused, timed out, bad certificate).
  int statusCode = 0;
  std::string body;
  // Empty when an HTTP answer arrived whole, whatever its status code.
  std::string error;
  bool Ok() const { return error.empty() && statusCode >= 200 && statusCode < 300; }
};

// One transfer in flight. Never blocks: each Poll moves the bytes that are ready.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;
  // True once the transfer has ended; Response() is final from then on.
  virtual bool Poll() = 0;
  virtual const HttpResponse& Response() const = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Certificates are verified and only http and https are followed. Destroying the transfer cancels it.
  virtual std::unique_ptr<HttpTransfer> Get(const HttpRequest& request) = 0;
};

}  // namespace gloop
