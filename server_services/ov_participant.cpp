#include "server_services/ov_participant.h"

#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "server_core/ov_config.h"
#include "server_core/ov_extensions.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_platform_call.h"

namespace Orvanta {

OV_Participant::OV_Participant() = default;

// The platform comes from the configuration at construction; a later SetData replaces it with what
// the JSON holds.
OV_Participant::OV_Participant(std::string gender_, std::string birthday_, int32_t age_)
    : gender(std::move(gender_)),
      birthday(std::move(birthday_)),
      platform(OV_Config::Platform()),
      age(age_) {}

OV_Participant::OV_Participant(const JObject& data) {
    SetData(data);
}

void OV_Participant::SetData(const JObject& data) {
    OV_Resource::SetData(data);
    device_id = OV_Utility::ParseString(data, "device_id", false);
    gender = OV_Utility::ParseString(data, "gender", false);
    birthday = OV_Utility::ParseString(data, "birthday", false);
    country_code = OV_Utility::ParseString(data, "country_code", false);
    platform = OV_Utility::ParseString(data, "platform", false);
    age = OV_Utility::ParseInt(data, "age");
}

// Carries "platform" but no "language", the reverse of RegistrationBody, so the two texts cannot
// stand in for each other.
std::string OV_Participant::toJson() const {
    JObject object = JObject::object();
    object["gender"] = gender;
    object["birthday"] = birthday;
    object["age"] = age;
    object["platform"] = platform;
    return OV_Extensions::toJson(object);
}

std::optional<OV_Participant> OV_Participant::Participant() {
    const std::string stored = OV_Profile::Participant();
    if (stored.empty())
        return std::nullopt;
    // The construction sits inside the try along with the parsing, so an exception while a field
    // is read also ends as "no participant" and does not reach the caller.
    try {
        return OV_Participant(OV_Extensions::toJObject(stored));
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The stored participant is not readable: ") +
                             error.what());
        return std::nullopt;
    }
}

Table OV_Participant::RegistrationBody(const std::string& gender, const std::string& birthday,
                                       int32_t age, const std::string& language) {
    Table body;
    body.Set("gender", gender);
    body.Set("birthday", birthday);
    body.Set("age", age);
    body.Set("language", language);
    return body;
}

namespace {

// A static call's request runs on a throw-away participant that lives until it is done.
template <typename Internal, typename... Args>
engine::Task<Request> OnFreshParticipant(Internal internal, Args... args) {
    // A local of the coroutine, so it stays in the frame while the internal task runs; returning
    // that task without co_await would destroy the participant first. The arguments are taken by
    // value for the same reason: a reference could outlive the caller's variable.
    OV_Participant participant;
    co_return co_await (participant.*internal)(std::move(args)...);
}

}  // namespace

engine::Task<Request> OV_Participant::Register(std::string gender, std::string birthday,
                                               int32_t age, std::string language,
                                               RequestCallback callbackFunction) {
    return OnFreshParticipant(&OV_Participant::RegisterInternal, std::move(gender),
                              std::move(birthday), age, std::move(language),
                              std::move(callbackFunction));
}

engine::Task<Request> OV_Participant::UpdateInfo(std::string gender, std::string birthday,
                                                 int32_t age, std::string language,
                                                 RequestCallback callbackFunction) {
    return OnFreshParticipant(&OV_Participant::UpdateInfoInternal, std::move(gender),
                              std::move(birthday), age, std::move(language),
                              std::move(callbackFunction));
}

engine::Task<Request> OV_Participant::GetInfo(RequestCallback callbackFunction) {
    return OnFreshParticipant(&OV_Participant::GetInfoInternal, std::move(callbackFunction));
}

engine::Task<Request> OV_Participant::RegisterInternal(std::string gender, std::string birthday,
                                                       int32_t age, std::string language,
                                                       RequestCallback callbackFunction) {
    // Send receives references to parameters that die when this method returns. That works because
    // Send is an ordinary function, done with them before it returns its task; as a coroutine it
    // would need them by value.
    return Send(gender, birthday, age, language, std::move(callbackFunction), true);
}

engine::Task<Request> OV_Participant::UpdateInfoInternal(std::string gender, std::string birthday,
                                                         int32_t age, std::string language,
                                                         RequestCallback callbackFunction) {
    return Send(gender, birthday, age, language, std::move(callbackFunction), false);
}

engine::Task<Request> OV_Participant::Send(const std::string& gender, const std::string& birthday,
                                           int32_t age, const std::string& language,
                                           RequestCallback callbackFunction, bool store) {
    // One table feeds both the stored text and the POST, so the two cannot drift apart. The text
    // has to be made before the table is moved into PostAsync.
    Table body = RegistrationBody(gender, birthday, age, language);
    if (store) {
        // Kept before anything else can fail, as the very text that is sent: a start
        // after a failed or lost request sends it again from here.
        const std::string text = OV_Connector::BodyText(body);
        OV_Profile::SetRegistrationData(text);
        engine::Log::Info("Registering for a new participant");
        engine::Log::Info(text);
    }
    Table headers;
    AddAppDetails(headers);
    return PostAsync(kRegisterPath, std::move(headers), std::move(body),
                     std::move(callbackFunction), true);
}

engine::Task<Request> OV_Participant::GetInfoInternal(RequestCallback callbackFunction) {
    // The row has no members and its path no "{0}", so the empty id and the empty value list fit
    // it. Delivery stays at its default, Direct, so the transport calls the callback.
    OV_CallSpec row;
    row.method = OV_HttpType::GET;
    row.path = kInfoPath;
    row.label = "GetInfoInternal Total Time";
    row.stopwatch = OV_StopwatchEnd::WhenDetailed;
    return OV_PlatformCall::Run(std::move(row), "", {}, std::move(callbackFunction), true);
}

bool OV_Participant::Confirms(const Request& request) {
    return WhyNotConfirmed(request).empty();
}

std::string OV_Participant::WhyNotConfirmed(const Request& request) {
    if (!request)
        return "no request was made";
    if (!request->error.empty())
        return request->error;
    if (request->responseCode != engine::WebRequest::kStatusOk)
        return "the server answered with status " + std::to_string(request->responseCode);
    if (!engine::ParseJson(request->text, "the registration reply").is_object())
        return "the reply (status 200) is not the participant: not a JSON object";
    return "";
}

void OV_Participant::KeepServerRecord(const Request& request) {
    if (request->responseCode != engine::WebRequest::kStatusOk) {
        if (!OV_Config::bReleaseVersion)
            engine::Log::Warning(WhyNotConfirmed(request));
        return;
    }
    const JObject participant = LoadJObject(request->text);
    if (!OV_Utility::ParseString(participant, "language", false).empty())
        OV_Profile::SetParticipant(OV_Extensions::toJson(participant));
}

void OV_Participant::callbackRegister(const Request& request) {
    KeepServerRecord(request);
}

void OV_Participant::callBackUpdateInfo(const Request& request) {
    KeepServerRecord(request);
}

}  // namespace Orvanta
