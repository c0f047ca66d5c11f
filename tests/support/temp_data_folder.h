#pragma once
// A test fixture piece: a fresh, empty data folder for one test. Made outside any engine,
// it is the folder that every engine starts in (as the program's --data-dir is); made
// while an engine runs, it is that engine's. The stores, the device record and the push
// stand-in are each engine's own, so a new engine reads this folder afresh. The folder
// is removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/files.h"

namespace tavik_test {

class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavik-data-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        engine::DataFolder::SetRoot(path_);
    }
    ~TempDataFolder() {
        engine::DataFolder::SetRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace tavik_test
