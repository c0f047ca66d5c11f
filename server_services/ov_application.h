#pragma once
// The record of one registered application on the platform: its ids, version codes,
// store links and descriptions. This application's own record comes with the
// configuration bundle and is held as the application-wide current application.

#include <cstdint>
#include <string>

#include "engine/core/task.h"
#include "server_core/ov_resource.h"

namespace Orvanta {

// The member names of an application's "store_links" object.
struct StoreLinks {
    static constexpr const char* Appstore = "appstore";
    static constexpr const char* Playstore = "playstore";
    static constexpr const char* DirectAPK = "direct_apk";
};

class OV_Application : public OV_Resource {
  public:
    // An empty record: every text "", every number 0, every object empty.
    OV_Application() = default;
    // An empty record, then read from `data`.
    explicit OV_Application(const JObject& data);

    std::string app_id;
    std::string app_key;
    std::string app_secret;
    std::string content_key;
    std::string orientation;
    std::string banker_player_id;
    int32_t bundle_code = 0;  // a copy of bundle_code_android
    int32_t bundle_code_android = 0;
    int32_t bundle_code_ios = 0;
    int32_t clan_creation_fees = 0;
    JObject store_links = JObject::object();
    JObject desc_short = JObject::object();
    JObject desc_long = JObject::object();
    DateTime released_date{};

    int32_t BundleCode() const { return bundle_code_android; }

    using OV_Resource::SetData;
    // The common record fields, then the members above with the never-failing readers.
    void SetData(const JObject& data) override;

    // A copy of an application object without its credentials: every member whose name
    // ends in "_key" or "_secret", at any depth, left out.
    static JObject WithoutCredentials(const JObject& data);

    // GET "/applications" with the paging members.
    static engine::Task<Request> GetApplications(std::string order_by, std::string order,
                                                 int page_index, int count_per_page,
                                                 std::string fields,
                                                 RequestCallback callbackFunction,
                                                 bool bShowErrorToast);
    // GET "/applications/me" with the paging members.
    static engine::Task<Request> GetMyApplications(std::string order_by, std::string order,
                                                   int page_index, int count_per_page,
                                                   std::string fields,
                                                   RequestCallback callbackFunction,
                                                   bool bShowErrorToast);
    // GET "/applications/info", without a query.
    static engine::Task<Request> GetApplicationInfo(RequestCallback callbackFunction,
                                                    bool bShowErrorToast);
};

}  // namespace Orvanta
