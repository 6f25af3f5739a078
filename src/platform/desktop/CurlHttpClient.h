// The desktop's HTTP client: libcurl transfers driven without blocking from the game loop.
#pragma once

#include <memory>

#include "services/HttpClient.h"

namespace gloop {

class CurlHttpClient final : public HttpClient {
 public:
  std::unique_ptr<HttpTransfer> Get(const HttpRequest& request) override;
};

}  // namespace gloop
