#pragma once
// The shared current player and user: one record each, built from the stored texts
// the first time it is asked for while it holds nothing, replaced by the reply
// handlers once the hooks are installed, and dropped at sign-out.

#include <memory>

#include "engine/core/per_engine.h"

namespace Orvanta {

class OV_Player;
class OV_User;

class OV_SignedIn {
  public:
    static std::shared_ptr<OV_Player> Player();
    static void Player(std::shared_ptr<OV_Player> record);
    static std::shared_ptr<OV_User> User();
    static void User(std::shared_ptr<OV_User> record);
    // Lets the reply handlers of the server client set and clear these records.
    static void InstallHooks();

  private:
    // The running engine's records: a new engine builds its own from the store.
    static inline engine::PerEngine<std::shared_ptr<OV_Player>> player;
    static inline engine::PerEngine<std::shared_ptr<OV_User>> user;
};

}  // namespace Orvanta
