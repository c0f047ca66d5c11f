#pragma once
// Protected storage for credentials (the access token): texts by key in their own file
// of the data folder ("credentials.json"), readable and writable by this user alone
// (mode 0600 from the moment the file exists). Every change is written at once. Each
// engine has its own store, read from its own data folder.

#include <string>
#include <string_view>

namespace engine {

class Credentials {
  public:
    // The stored text, "" when the key is absent.
    static std::string Get(std::string_view key);
    static bool Has(std::string_view key);
    // False when the file could not be written (the value is kept in memory).
    static bool Set(std::string_view key, std::string_view value);
    static bool Delete(std::string_view key);
    static bool DeleteAll();
    // Forgets what is held in memory; the next access reads the file again.
    static void Reload();
};

}  // namespace engine
