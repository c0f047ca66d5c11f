// The reply handlers that store the signed-in player and user, fed a finished request
// with any status and any body, with the records' hooks installed as in the application:
// no crash, the callback is called once, and what is stored holds no secret.

#include "engine/platform/http.h"
#include "fuzz/support.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_platform_call.h"
#include "server_services/ov_signed_in.h"

using namespace Orvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    tavik_fuzz::UseEngine();
    static const bool installed = [] {
        OV_SignedIn::InstallHooks();
        return true;
    }();
    (void)installed;
    if (size < 1)
        return 0;
    // The first byte picks the handler and the status (mostly 200).
    const std::uint8_t choice = data[0];
    auto request = engine::WebRequest::Get("http://127.0.0.1/v1/players");
    request->isDone = true;
    request->responseCode = (choice & 0x70) == 0x70 ? 500 : 200;
    request->text = std::string(tavik_fuzz::Bytes(data + 1, size - 1));
    static constexpr OV_ReplyHandler::result_type (*kHandlers[])(Request, RequestCallback, bool) = {
        &OV_PlatformCall::StorePlayer, &OV_PlatformCall::StorePlayerFromField,
        &OV_PlatformCall::StoreUser, &OV_PlatformCall::StoreUserAndPlayer};
    int calls = 0;
    auto task = kHandlers[choice & 3](
        request, [&calls](const Request&) { ++calls; }, false);
    tavik_fuzz::Check(tavik_fuzz::DrainUntil([&] { return task.IsDone(); }), "the handler ends");
    tavik_fuzz::Check(calls == 1, "the callback is called once");
    tavik_fuzz::Check(!tavik_fuzz::HoldsSecret(OV_Utility::LoadJObject(OV_Profile::Player())) &&
                          !tavik_fuzz::HoldsSecret(OV_Utility::LoadJObject(OV_Profile::User())),
                      "no secret stored");
    // The records as the application reads them next.
    OV_SignedIn::Player();
    OV_SignedIn::User();
    return 0;
}
