#pragma once
// The signed-in platform user. For now the signed-in test; the user record and its
// calls join it with the user service.

namespace Orvanta {

class OV_User {
  public:
    // True only when the stored user record, the stored player record and the stored
    // access token are all non-empty. No side effects.
    static bool LoggedIn();
};

}  // namespace Orvanta
