#include "services/remote/RemoteConfigService.h"

#include <chrono>
#include <cstdio>

#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "services/HttpClient.h"

namespace gloop {
namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The identifier goes into an address: anything but the characters of a UUID is escaped.
std::string Escaped(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

constexpr std::string_view kEnvironmentSlot = "{environment}";

}  // namespace

RemoteConfigService::RemoteConfigService(RemoteConfigServiceDef def) : _def(std::move(def)), _cache(_def.cacheFile) {
  if (!_def.monotonicSeconds) _def.monotonicSeconds = SteadySeconds;
  _environment = _def.settings.productionEnvironment;
}

RemoteConfigService::~RemoteConfigService() = default;

std::string RemoteConfigService::RequestUrl() const {
  std::string url = _def.settings.url;
  size_t slot = url.find(kEnvironmentSlot);
  if (slot != std::string::npos) return url.replace(slot, kEnvironmentSlot.size(), Escaped(_environment));
  // An address without the slot still has to say which configuration it wants.
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "environment=" + Escaped(_environment);
}

void RemoteConfigService::FetchConfigs(const Json& /*userAttributes*/, const Json& /*appAttributes*/) {
  if (_transfer) return;
  if (_def.settings.url.empty()) {
    // Nothing to ask: the authored data is the configuration, and nobody should wait for it.
    _configs = Json::object();
    Complete(ConfigOrigin::Default);
    return;
  }
  if (!_def.http) {
    FallBack("this platform has no network");
    return;
  }
  double timeout = _def.settings.timeoutSeconds;
  // The transfer's own limit is a backstop a little past ours, so ours decides and is the one tested.
  _transfer = _def.http->Get({.url = RequestUrl(), .timeoutSeconds = timeout + 1.0, .maxResponseBytes = _def.maxAnswerBytes});
  _deadline = _def.monotonicSeconds() + timeout;
  Poll();
}

void RemoteConfigService::Poll() {
  if (!_transfer) return;
  if (!_transfer->Poll()) {
    if (_def.monotonicSeconds() < _deadline) return;
    _transfer.reset();  // cancels it; a late answer is never looked at
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", _def.settings.timeoutSeconds);
    FallBack(std::string("no answer within ") + seconds + " s");
    return;
  }
  HttpResponse response = _transfer->Response();
  _transfer.reset();
  std::string why;
  if (!response.error.empty()) {
    why = response.error;
  } else if (!response.Ok()) {
    why = "the server answered HTTP " + std::to_string(response.statusCode);
  } else if (Accept(response.body, why)) {
    _cache.Write(_environment, _configs);
    Complete(ConfigOrigin::Remote);
    return;
  }
  FallBack(why);
}

bool RemoteConfigService::Accept(const std::string& body, std::string& why) {
  std::string error;
  Json doc = ParseJson(body, &error);
  if (doc.is_discarded()) {
    why = "the answer is not valid JSON: " + error;
    return false;
  }
  if (!doc.is_object()) {
    why = "the answer is not a JSON object of keys";
    return false;
  }
  _configs = std::move(doc);
  return true;
}

void RemoteConfigService::FallBack(const std::string& why) {
  std::optional<Json> cached = _cache.Read(_environment);
  Log::Warning("Remote configuration not fetched (" + why + "); " +
               (cached ? "the configuration kept from an earlier run serves" : "the authored data serves"));
  _configs = cached ? std::move(*cached) : Json::object();
  Complete(cached ? ConfigOrigin::Cached : ConfigOrigin::Default);
}

void RemoteConfigService::Complete(ConfigOrigin origin) {
  _origin = origin;
  Log::Info("Remote configuration ready, origin " + std::string(ConfigOriginName(origin)));
  FetchCompleted.Raise(origin);
}

std::string RemoteConfigService::GetJson(const std::string& key, const std::string& defaultValue) const {
  auto it = _configs.find(key);
  if (it == _configs.end()) return defaultValue;
  // Services differ in whether a value is an embedded document or a text holding one; both read alike.
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace gloop
