// A persistent data folder of its own for one test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gloop::testing_support {

class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloop-save-XXXXXX").string();
    // mkdtemp fills in the six X characters in place and creates the folder, so `pattern` holds
    // the real name afterwards. On failure the path stays empty.
    _path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDataFolder() {
    std::error_code ec;
    // An empty path means no folder was made. The error_code overload reports a failed removal
    // there instead of throwing out of the destructor.
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::string& Path() const { return _path; }
  std::string SaveFolder() const { return _path + "/SaveData/"; }

 private:
  std::string _path;
};

}  // namespace gloop::testing_support
