// The configuration side of the local platform server: the configuration bundle (the
// home combination), the leaderboards and requests combinations, this application's
// record in the application calls, and the configurations by slug. The application
// record carries test credentials ("app_key", "app_secret", "content_key" and nested
// "..._key" and "..._secret" members) so that tests can see the client leave them out
// of what it stores; "game" and "iap" carry names of that shape that are plain data.

#include <charconv>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/platform_server/platform_server.h"

namespace tavik::platform_server {

namespace {

using json = nlohmann::ordered_json;

// The number of the bundle request this server thread is answering.
thread_local int g_bundleNumber = 0;

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

json InTwoLanguages(const std::string& en, const std::string& mm) {
    return {{"en", en}, {"mm", mm}};
}

json Application(const std::string& base, const ServerOptions& options) {
    return {
        {"_id", {{"$oid", "64b7f0c2a1d3e4f5cc000001"}}},
        {"slug", "tavik-lessons"},
        {"title", InTwoLanguages("Tavik Lessons", "တာဗစ် သင်ခန်းစာများ")},
        {"app_id", options.appId},
        {"app_key", options.appKey},
        {"app_secret", "tavik-local-secret"},
        {"content_key", "tavik-local-content-key"},
        {"orientation", "landscape"},
        {"banker_player_id", ""},
        {"bundle_code_android", 1},
        {"bundle_code_ios", 1},
        {"clan_creation_fees", 0},
        {"store_links",
         {{"playstore", "https://play.example/tavik"},
          {"appstore", "https://apps.example/tavik"},
          {"direct_apk", base + "/downloads/tavik.apk"}}},
        {"services",
         {{"push", {{"sender_id", "100200300"}, {"server_key", "tavik-local-push-key"}}},
          {"analytics",
           json::array({{{"name", "local"}, {"api_secret", "tavik-local-analytics-secret"}}})}}},
        {"desc_short", InTwoLanguages("Learn to stay safe from mines", "မိုင်းဘေးမှ ကင်းဝေးစွာ နေထိုင်နည်း")},
        {"desc_long",
         InTwoLanguages("Lessons and games on mine risk.", "မိုင်းအန္တရာယ်ဆိုင်ရာ သင်ခန်းစာများနှင့် ဂိမ်းများ။")},
        {"released_date", "2026-06-01T00:00:00Z"},
        {"created_at", "2026-06-01T00:00:00Z"},
        {"updated_at", "2026-12-01T00:00:00Z"}};
}

// The application as another caller sees it in a list: without its credentials.
json PublicApplication(const std::string& base, const ServerOptions& options) {
    json record = Application(base, options);
    for (const char* name : {"app_key", "app_secret", "content_key", "services"})
        record.erase(name);
    return record;
}

json Settings(const std::string& base) {
    return {{"news_enabled", true},
            {"privacy_url", base + "/pages/privacy"},
            {"support_email", "support@tavik.example"}};
}

std::optional<int> Number(const httplib::Request& req, const char* name, int fallback) {
    if (!req.has_param(name))
        return fallback;
    const std::string text = req.get_param_value(name);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Checks the paging members; false (and a 400 reply) when they are out of range.
bool PagingOk(const httplib::Request& req, httplib::Response& res) {
    const auto page = Number(req, "page_index", 0);
    const auto perPage = Number(req, "count_per_page", 20);
    if (page && *page >= 0 && perPage && *perPage >= 1 && *perPage <= 100)
        return true;
    res.status = 400;
    res.set_content("page_index must be 0 or more and count_per_page 1 to 100\n", "text/plain");
    return false;
}

}  // namespace

void PlatformServer::NumberBundle(const httplib::Request& req) {
    g_bundleNumber = req.path == "/v1/combinations/home" ? ++bundlesAsked_ : 0;
}

void PlatformServer::ConfigurationRoutes() {
    auto route = [this](const char* pattern, auto answer) {
        server_.Get(pattern, [this, answer](const httplib::Request& req, httplib::Response& res) {
            answer(req, res);
            Trickle(res);
        });
    };
    // The bundle; "game" carries "revision", the number of this request among the
    // bundle requests as they arrived.
    route("/v1/combinations/home", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string settings =
            req.has_param("settings") ? req.get_param_value("settings") : "global-settings";
        json bundle;
        bundle["game"] = {
            {"revision", g_bundleNumber},
            {"game_types", {{"lessons", {{"count", 5}}}, {"exams", {{"count", 4}}}}},
            {"configs", {{"exam_enabled", true}, {"intro_videos", 3}, {"sort_key", "title"}}}};
        bundle["iap"] = {
            {"products", json::array({{{"product_key", "tavik.lessons.full"}, {"price", 0}}})}};
        bundle[settings] = Settings(BaseUrl());
        bundle["application"] = Application(BaseUrl(), options_);
        Reply(res, 200, bundle);
    });
    route("/v1/combinations/leaderboards", [](const httplib::Request& req, httplib::Response& res) {
        const std::string country =
            req.has_param("country_code") ? req.get_param_value("country_code") : "";
        Reply(res, 200, {{"country_code", country}, {"leaderboards", json::array()}});
    });
    route("/v1/combinations/requests", [](const httplib::Request& req, httplib::Response& res) {
        if (PagingOk(req, res))
            Reply(res, 200, {{"requests", json::array()}, {"friend_requests", json::array()}});
    });
    route("/v1/applications/info", [this](const httplib::Request&, httplib::Response& res) {
        Reply(res, 200, Application(BaseUrl(), options_));
    });
    auto list = [this](const httplib::Request& req, httplib::Response& res) {
        if (PagingOk(req, res))
            Reply(res, 200, json::array({PublicApplication(BaseUrl(), options_)}));
    };
    route("/v1/applications", list);
    route("/v1/applications/me", list);
    route(R"(/v1/configurations/([A-Za-z0-9_-]+))",
          [this](const httplib::Request& req, httplib::Response& res) {
              const std::string slug = req.matches[1];
              if (slug != "global-settings") {
                  Reply(res, 404, {{"error", "no configuration " + slug}});
                  return;
              }
              Reply(res, 200,
                    {{"_id", {{"$oid", "64b7f0c2a1d3e4f5cc000101"}}},
                     {"type", "settings"},
                     {"slug", slug},
                     {"data", Settings(BaseUrl())},
                     {"updated_at", "2026-12-01T00:00:00Z"}});
          });
}

}  // namespace tavik::platform_server
