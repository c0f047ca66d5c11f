#pragma once
// The application's anonymous participant of the platform's data-collection module:
// the record (gender, birthday, age, platform, as the server keeps it) and its calls:
// the registration, which keeps its body under "RegistrationData" before it goes out so
// that a later start can send it again, the update with the same body, and the read of
// the server's record of this device.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "server_core/ov_resource.h"

namespace Orvanta {

class OV_Participant : public OV_Resource {
  public:
    static constexpr const char* kRegisterPath = "/modules/data_collection/participants";
    static constexpr const char* kInfoPath = "/data_collection/participants/me";

    std::string name;
    std::string email;
    std::string device_id;
    std::string gender;
    std::string birthday;
    std::string age_group;
    std::string ip_address;
    std::string country_code;
    std::string platform;
    int32_t age = 0;

    OV_Participant();
    OV_Participant(std::string gender, std::string birthday, int32_t age);
    explicit OV_Participant(const JObject& data);

    using OV_Resource::SetData;
    void SetData(const JObject& data) override;
    // {"gender":..,"birthday":..,"age":N,"platform":..} of this record.
    std::string toJson() const;

    // The server's record stored under "Participant"; nothing when none is stored or the
    // stored text is not a JSON object. Read again on every access.
    static std::optional<OV_Participant> Participant();

    // The registration body: "gender", "birthday", "age" (a number), "language", in
    // this order.
    static Table RegistrationBody(const std::string& gender, const std::string& birthday,
                                  int32_t age, const std::string& language);

    // POSTs the registration. Its body is stored under "RegistrationData" first, before
    // anything that can fail, and equals the text sent. The callback gets the finished
    // request once, whatever its status; the task then completes with it.
    static engine::Task<Request> Register(std::string gender, std::string birthday, int32_t age,
                                          std::string language, RequestCallback callbackFunction);
    // The same request, nothing stored or logged.
    static engine::Task<Request> UpdateInfo(std::string gender, std::string birthday, int32_t age,
                                            std::string language, RequestCallback callbackFunction);
    // GET of the server's record of this device.
    static engine::Task<Request> GetInfo(RequestCallback callbackFunction);

    // Whether a finished registration request shows that the server took it: a 200 whose
    // body is a JSON object (the participant). A 200 of another kind (a network's login
    // page, a body cut short or too deep to read) confirms nothing, so the registration
    // is sent again.
    static bool Confirms(const Request& request);
    // Why a finished registration request does not confirm it, in words for the log: the
    // transport's error text, else the status, else that the reply is not the
    // participant. "" when it confirms.
    static std::string WhyNotConfirmed(const Request& request);

    engine::Task<Request> RegisterInternal(std::string gender, std::string birthday, int32_t age,
                                           std::string language, RequestCallback callbackFunction);
    engine::Task<Request> UpdateInfoInternal(std::string gender, std::string birthday, int32_t age,
                                             std::string language,
                                             RequestCallback callbackFunction);
    engine::Task<Request> GetInfoInternal(RequestCallback callbackFunction);

    // Reply handlers that keep the server's record under "Participant" (a 200 reply
    // whose "language" is not empty); nothing installs them.
    void callbackRegister(const Request& request);
    void callBackUpdateInfo(const Request& request);

  private:
    engine::Task<Request> Send(const std::string& gender, const std::string& birthday, int32_t age,
                               const std::string& language, RequestCallback callbackFunction,
                               bool store);
    static void KeepServerRecord(const Request& request);
};

}  // namespace Orvanta
