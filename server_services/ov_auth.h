#pragma once
// The platform's sign-in service: guest, e-mail, social and platform sign-in and the
// sign-out, each a POST through the table-driven call, and the two reply handlers that
// turn a sign-in answer into the stored sign-in state (access token in the credential
// store, user and player texts) and clear it again. Also the base of the user record.

#include <cstdint>
#include <string>

#include "engine/core/task.h"
#include "server_core/ov_resource.h"

namespace Orvanta {

class OV_Auth : public OV_Resource {
  public:
    OV_Auth();
    explicit OV_Auth(const JObject& data);

    static engine::Task<Request> Authorize(RequestCallback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> LoginAsGuest(RequestCallback callbackFunction,
                                              bool bShowErrorToast);
    static engine::Task<Request> Authenticate(std::string email, std::string password,
                                              RequestCallback callbackFunction,
                                              bool bShowErrorToast);
    // The same request as Authenticate: the platform takes no device id at sign-in.
    static engine::Task<Request> AuthenticateWithDevice(std::string email, std::string password,
                                                        std::string custom_device_id,
                                                        RequestCallback callbackFunction,
                                                        bool bShowErrorToast);
    static engine::Task<Request> AuthenticateWithFacebook(std::string name, std::string email,
                                                          std::string fb_id, Table fb_profile,
                                                          RequestCallback callbackFunction,
                                                          bool bShowErrorToast);
    static engine::Task<Request> AuthenticateWithAppleID(std::string apple_user_id,
                                                         std::string name, std::string email,
                                                         RequestCallback callbackFunction,
                                                         bool bShowErrorToast);
    // Clears the stored and the shared signed-in state whatever the server answers.
    static engine::Task<Request> Logout(RequestCallback callbackFunction, bool bShowErrorToast);

  protected:
    // Stores the sign-in state from a 200 answer that holds an object "user", an object
    // "player" and a non-empty "token", all three or nothing; then calls the callback.
    static engine::Task<Request> checkAuthenticate(Request request,
                                                   RequestCallback callbackFunction,
                                                   bool bShowErrorToast);
    // On status 200: logs "Player authorized!" and raises the user-authorised event.
    virtual void callbackAuthenticate(const Request& request);

  private:
    static engine::Task<Request> SignIn(const char* call, std::vector<TableValue> values,
                                        RequestCallback callbackFunction, bool bShowErrorToast);
    // The handler of one sign-in: its answer is dropped when a sign-out has happened
    // since `signOutsAtStart`.
    static engine::Task<Request> checkAuthenticateSince(Request request,
                                                        RequestCallback callbackFunction,
                                                        uint64_t signOutsAtStart);
    static engine::Task<Request> checkLogout(Request request, RequestCallback callbackFunction,
                                             bool bShowErrorToast);

    // How many sign-outs have cleared the state since the program started.
    static inline uint64_t signOuts = 0;
};

}  // namespace Orvanta
