/*
 * Fills the deployment settings from a JSON file, refusing malformed texts one field at a time.
 * LoadFile reads and parses the text, then hands the document to Load, which lets LoadStruct write
 * the fields and afterwards runs a Checker over identifiers, keys, addresses and file names. That
 * order matters: the checks judge what is already stored and overwrite a refused text with its
 * default. Numbers are not checked again here, as their bounds travel with the field visitor.
 */
#include "services/DeploymentSettings.h"

#include <cctype>

#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace gloop {
namespace {

constexpr size_t kMaxSettingsBytes = size_t{1} << 20;

// Checks run after the visitor, on what it let through; a refused value goes back to its default.
struct Checker {
  const std::string& source;
  int refused = 0;

  // Works on the stored field in place, so one bad value costs only itself. The fallback is not
  // tested, so it must already be valid.
  template <class T, class Ok>
  void Check(const char* name, T& value, const T& fallback, Ok ok, const char* shape) {
    if (ok(value)) return;
    Log::Warning(source + ": setting '" + name + "' is not " + shape + "; the built-in value stays");
    value = fallback;
    ++refused;
  }
  void Uuid(const char* name, std::string& value, const std::string& fallback) {
    Check(name, value, fallback, IsUuidText, "a 36-character UUID");
  }
  void Key(const char* name, std::string& value, const std::string& fallback) {
    Check(name, value, fallback, IsHexKey48, "a 48-character hexadecimal key");
  }
  void FileName(const char* name, std::string& value, const std::string& fallback) {
    Check(name, value, fallback,
          [](const std::string& s) { return !s.empty() && s.size() < 128 && s.find('/') == std::string::npos && s != "." && s != ".."; },
          "a plain file name");
  }
  void Url(const char* name, std::string& value) {
    std::string none;
    Check(name, value, none,
          [](const std::string& s) { return s.empty() || (s.size() < 2048 && (s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0)); },
          "an http or https address");
  }
};

}  // namespace

// Dashes at 8, 13, 18 and 23 leave 32 hex digits grouped 8-4-4-4-12. Either letter case passes,
// and the version digit is not examined.
bool IsUuidText(const std::string& s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast is needed because isxdigit is undefined for negative values, which a non-ASCII char
    // can have.
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

bool IsHexKey48(const std::string& s) {
  if (s.size() != 48) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int DeploymentSettings::Load(Json document, const std::string& source) {
  if (!document.is_object()) {
    Log::Warning(source + ": deployment settings are not a JSON object; the built-in values stay");
    return 1;
  }
  // A fresh object supplies the fallbacks, since LoadStruct may already have overwritten the
  // fields of this one.
  const DeploymentSettings defaults;
  int refused = LoadStruct(*this, document, source);
  Checker c{source};
  c.Uuid("remoteConfig.productionEnvironment", remoteConfig.productionEnvironment, defaults.remoteConfig.productionEnvironment);
  c.Uuid("remoteConfig.developmentEnvironment", remoteConfig.developmentEnvironment, defaults.remoteConfig.developmentEnvironment);
  c.Url("remoteConfig.url", remoteConfig.url);
  c.Uuid("onlineServices.projectId", onlineServices.projectId, defaults.onlineServices.projectId);
  c.Url("onlineServices.reachabilityUrl", onlineServices.reachabilityUrl);
  AdNetworkSettings& a = adNetwork;
  const AdNetworkSettings& d = defaults.adNetwork;
  c.Key("adNetwork.androidKey", a.androidKey, d.androidKey);
  c.Key("adNetwork.iosKey", a.iosKey, d.iosKey);
  c.FileName("analytics.logFile", analytics.logFile, defaults.analytics.logFile);
  c.FileName("notifications.scheduleFile", notifications.scheduleFile, defaults.notifications.scheduleFile);
  // Adds both stages: one field refused by LoadStruct and two by the checker give 3.
  return refused + c.refused;
}

bool DeploymentSettings::LoadFile(const std::string& path) {
  if (!FileExists(path)) {
    Log::Info("No deployment settings at '" + path + "'; the built-in placeholders serve");
    return true;
  }
  std::string text, error;
  if (!ReadFile(path, &text, &error, kMaxSettingsBytes)) {
    Log::Warning("Deployment settings '" + path + "' cannot be read: " + error + "; the built-in values stay");
    return false;
  }
  Json doc = ParseJson(text, &error);
  if (doc.is_discarded()) {
    Log::Warning("Deployment settings '" + path + "' are not valid JSON: " + error + "; the built-in values stay");
    return false;
  }
  Load(std::move(doc), path);
  return true;
}

}  // namespace gloop
