/*
 * Carries out HTTP transfers with libcurl in small steps, so the caller's loop never waits for the
 * network. Each transfer owns one easy handle inside its own multi handle; the constructor sets
 * both up and queues the request, and repeated calls to Poll move it along. Received bytes gather
 * in the response until curl reports the end. Failures, even those during setup, arrive as error
 * text in the response with an empty body.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace gloop {
namespace {

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlTransfer final : public HttpTransfer {
 public:
  explicit CurlTransfer(const HttpRequest& request) : _limit(request.maxResponseBytes) {
    GlobalInitOnce();
    _easy = curl_easy_init();
    _multi = curl_multi_init();
    // A failed setup counts as finished, so Poll returns before it touches a null handle.
    if (!_easy || !_multi) {
      Finish("cannot start an HTTP transfer");
      return;
    }
    curl_easy_setopt(_easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    // curl reads a timeout of 0 as no limit, so the lower bound keeps at least 1 ms; 2.5 seconds
    // become 2500.
    long ms = long(std::clamp(request.timeoutSeconds, 0.001, 3600.0) * 1000.0);
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBytes);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorText);
    curl_multi_add_handle(_multi, _easy);
  }
  ~CurlTransfer() override {
    // The easy handle must leave the multi handle before either is cleaned up.
    if (_multi && _easy) curl_multi_remove_handle(_multi, _easy);
    if (_easy) curl_easy_cleanup(_easy);
    if (_multi) curl_multi_cleanup(_multi);
  }

  bool Poll() override {
    if (_done) return true;
    int running = 0;
    CURLMcode mc = curl_multi_perform(_multi, &running);
    if (mc != CURLM_OK) {
      Finish(std::string("HTTP transfer failed: ") + curl_multi_strerror(mc));
      return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(_multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURLcode code = msg->data.result;
      long status = 0;
      curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
      _response.statusCode = int(status);
      if (code == CURLE_OK) {
        Finish({});
      } else {
        // A 404 still ends in CURLE_OK and keeps its status with no error. Other failures reset
        // the status to 0, except a write error, which comes after the server has answered.
        if (code != CURLE_WRITE_ERROR) _response.statusCode = 0;
        std::string why = _tooLarge ? "answer larger than " + std::to_string(_limit) + " bytes"
                                    : (_errorText[0] ? std::string(_errorText) : curl_easy_strerror(code));
        Finish(why);
      }
    }
    return _done;
  }
  const HttpResponse& Response() const override { return _response; }

 private:
  static size_t OnBytes(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    size_t n = size * count;
    // With a limit of 100 and 90 bytes held, 10 more fit and 11 end the transfer.
    if (t->_response.body.size() + n > t->_limit) {
      t->_tooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    t->_response.body.append(data, n);
    return n;
  }
  void Finish(std::string error) {
    _done = true;
    _response.error = std::move(error);
    if (!_response.error.empty()) _response.body.clear();
  }

  CURL* _easy = nullptr;
  CURLM* _multi = nullptr;
  size_t _limit;
  bool _tooLarge = false;
  bool _done = false;
  char _errorText[CURL_ERROR_SIZE] = {};
  HttpResponse _response;
};

}  // namespace

std::unique_ptr<HttpTransfer> CurlHttpClient::Get(const HttpRequest& request) {
  return std::make_unique<CurlTransfer>(request);
}

}  // namespace gloop
