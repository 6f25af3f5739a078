// The quest progress file: one record as JSON text in the save folder, replaced whole on each save.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace gloop {

enum class JsonLoadResult { Loaded, Missing, Damaged };

class JsonSerializer {
 public:
  static constexpr std::string_view directoty = "/SaveData/";
  static constexpr std::string_view fileName = "Quest";

  static std::string FilePath(const Engine& engine) {
    return engine.PersistentDataPath() + std::string(directoty) + std::string(fileName);
  }

  // The record as the file holds it: its own text when it keeps a member order, else its fields.
  template <HasVisitFields T>
  static std::string Text(T& record) {
    if constexpr (requires { { record.FileText() } -> std::convertible_to<std::string>; })
      return record.FileText();
    else
      return DumpStruct(record).dump();
  }

  // Writes the record's fields as one JSON object, atomically: a crash leaves the old file or the new.
  template <HasVisitFields T>
  static bool Serialize(const Engine& engine, T& record) {
    if (engine.PersistentDataPath().empty()) return false;
    std::string folder = engine.PersistentDataPath() + std::string(directoty);
    std::string error;
    if (!CreateFolders(folder, &error) ||
        !WriteFileAtomic(FilePath(engine), Text(record), &error)) {
      Log::Error("Cannot write the quest save file: " + error);
      return false;
    }
    return true;
  }

  // Missing: "Save file does not exist" is logged and `record` is untouched. Damaged (not JSON, or a
  // field of the wrong kind): an error naming the file; the file is left for the player to keep.
  template <HasVisitFields T>
  static JsonLoadResult Deserialize(const Engine& engine, T& record) {
    std::string path = FilePath(engine);
    if (engine.PersistentDataPath().empty() || (!FileExists(path) && !IsSymbolicLink(path))) {
      Log::Info("Save file does not exist");
      return JsonLoadResult::Missing;
    }
    std::string text, error;
    if (IsSymbolicLink(path)) {
      // Never followed: it could point anywhere. Reported as damage, so the file is kept aside.
      Log::Error("Save file '" + path + "' is a symbolic link, which is never followed");
      return JsonLoadResult::Damaged;
    }
    if (!ReadFile(path, &text, &error)) {
      Log::Error("Cannot read save file '" + path + "': " + error);
      return JsonLoadResult::Damaged;
    }
    Json json = ParseJson(text, &error);
    if (json.is_discarded()) {
      Log::Error("Save file '" + path + "' is not valid JSON: " + error);
      return JsonLoadResult::Damaged;
    }
    if (!json.is_object()) {
      Log::Error("Save file '" + path + "' is not a JSON object");
      return JsonLoadResult::Damaged;
    }
    T parsed{};
    if (LoadStruct(parsed, json, path) > 0) return JsonLoadResult::Damaged;
    record = std::move(parsed);
    return JsonLoadResult::Loaded;
  }
};

}  // namespace gloop
