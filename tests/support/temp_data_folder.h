#pragma once
// A test fixture piece: a fresh, empty data folder for one test. The stores, the device
// services and the push stand-in start from it; the folder is removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/credential_store.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/json_file.h"
#include "engine/platform/preferences.h"
#include "engine/platform/push.h"

namespace tavik_test {

class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavik-data-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        engine::DataFolder::SetRoot(path_);
        Reopen();
    }
    ~TempDataFolder() {
        engine::Files::SetWriteFaultHook(nullptr);
        engine::DataFolder::SetRoot({});
        Reopen();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // What a restart of the application does: everything is read from disk again.
    static void Reopen() {
        engine::Preferences::Reload();
        engine::Credentials::Reload();
        engine::Device::Reset();
        engine::Push::Reset();
        engine::TakeDamagedFileNotice();  // a notice of the run before is not this run's
    }

  private:
    std::filesystem::path path_;
};

}  // namespace tavik_test
