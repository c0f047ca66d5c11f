#include "server_services/ov_application.h"

#include "server_core/ov_utility.h"

namespace Orvanta {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test must come first: for a text shorter than the ending the unsigned difference
    // would wrap, and substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

OV_Application::OV_Application(const JObject& data) {
    // During construction this virtual call reaches this class's own version, even when a derived
    // object is being built.
    SetData(data);
}

void OV_Application::SetData(const JObject& data) {
    OV_Resource::SetData(data);
    app_id = OV_Utility::ParseString(data, "app_id", false);
    app_key = OV_Utility::ParseString(data, "app_key", false);
    app_secret = OV_Utility::ParseString(data, "app_secret", false);
    content_key = OV_Utility::ParseString(data, "content_key", false);
    orientation = OV_Utility::ParseString(data, "orientation", false);
    banker_player_id = OV_Utility::ParseString(data, "banker_player_id", false);
    bundle_code_android = OV_Utility::ParseInt(data, "bundle_code_android");
    // Must follow the line above, whose value it copies.
    bundle_code = bundle_code_android;
    bundle_code_ios = OV_Utility::ParseInt(data, "bundle_code_ios");
    clan_creation_fees = OV_Utility::ParseInt(data, "clan_creation_fees");
    store_links = OV_Utility::ParseHashtable(data, "store_links");
    desc_short = OV_Utility::ParseHashtable(data, "desc_short");
    desc_long = OV_Utility::ParseHashtable(data, "desc_long");
    released_date = OV_Utility::ParseDate(data, "released_date");
    updated_at = OV_Utility::ParseDate(data, "updated_at");
}

JObject OV_Application::WithoutCredentials(const JObject& data) {
    return WithoutMembers(data, [](std::string_view name) {
        // "app_key" and "app_secret" are dropped and "app_id" stays; the match is case-sensitive
        // and needs the underscore, so a plain "key" stays too.
        return EndsWith(name, "_key") || EndsWith(name, "_secret");
    });
}

}  // namespace Orvanta
