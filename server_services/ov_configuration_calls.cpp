// The calls of the configuration bundle, the applications and the configurations: rows
// of one table, run by the table-driven platform call, each ending its stopwatch with
// the row's label.

#include "server_services/ov_application.h"
#include "server_services/ov_combinations.h"
#include "server_services/ov_configuration.h"
#include "server_services/ov_platform_call.h"

namespace Orvanta {

namespace {

using M = std::vector<std::string>;

// The fields left alone keep their defaults: no bonus credits and no reply handler. With Direct
// delivery the transport then calls the callback itself, and the call ends as soon as the request
// finishes. The name is both the table key and the start of the label: "GetConfiguration" gives
// "GetConfiguration Total Time".
OV_CallTable::Row Row(const char* name, const char* path, M members) {
    OV_CallSpec row;
    row.method = OV_HttpType::GET;
    row.path = path;
    row.members = std::move(members);
    row.delivery = OV_Delivery::Direct;
    row.label = std::string(name) + " Total Time";
    row.stopwatch = OV_StopwatchEnd::Always;
    return {name, std::move(row)};
}

// Built on the first call and kept from then on. The length of a member list is a contract:
// whoever runs the row must pass as many values, or the platform call throws std::invalid_argument
// instead of sending. An empty list means the request carries no query.
const OV_CallTable& Calls() {
    const M& paging = OV_PagingMembers();
    static const OV_CallTable table({
        Row("GetCombinationHome", "/combinations/home", {"settings", "configurations"}),
        Row("GetCombinationLeaderboards", "/combinations/leaderboards", {"country_code"}),
        Row("GetCombinationRequests", "/combinations/requests", paging),
        Row("GetApplications", "/applications", paging),
        Row("GetMyApplications", "/applications/me", paging),
        Row("GetApplicationInfo", "/applications/info", {}),
        Row("GetConfiguration", "/configurations/{0}", {}),
    });
    return table;
}

// A list call: the paging members as the query.
engine::Task<Request> Paged(const char* name, std::string order_by, std::string order,
                            int page_index, int count_per_page, std::string fields,
                            RequestCallback cb, bool flag) {
    // The name must match a row key exactly; an unknown one throws std::out_of_range here, before
    // there is a task. OV_Paging yields its five values in the order of OV_PagingMembers, so only
    // rows made with `paging` can be run this way.
    return Calls().Run(name, "",
                       OV_Paging(std::move(order_by), std::move(order), page_index, count_per_page,
                                 std::move(fields)),
                       std::move(cb), flag);
}

}  // namespace

engine::Task<Request> OV_Combinations::GetCombinationHome(std::string settings,
                                                          std::string configurations,
                                                          RequestCallback cb, bool flag) {
    // Values meet their member names by position alone, so settings comes first because the row
    // lists it first. Both go as texts, not as lists, so the plain-id check made on lists does not
    // apply to them.
    return Calls().Run("GetCombinationHome", "", {std::move(settings), std::move(configurations)},
                       std::move(cb), flag);
}

engine::Task<Request> OV_Combinations::GetCombinationLeaderboards(std::string country_code,
                                                                  RequestCallback cb, bool flag) {
    return Calls().Run("GetCombinationLeaderboards", "", {std::move(country_code)}, std::move(cb),
                       flag);
}

engine::Task<Request> OV_Combinations::GetCombinationRequests(std::string order_by,
                                                              std::string order, int page_index,
                                                              int count_per_page,
                                                              std::string fields,
                                                              RequestCallback cb, bool flag) {
    return Paged("GetCombinationRequests", std::move(order_by), std::move(order), page_index,
                 count_per_page, std::move(fields), std::move(cb), flag);
}

engine::Task<Request> OV_Application::GetApplications(std::string order_by, std::string order,
                                                      int page_index, int count_per_page,
                                                      std::string fields, RequestCallback cb,
                                                      bool flag) {
    return Paged("GetApplications", std::move(order_by), std::move(order), page_index,
                 count_per_page, std::move(fields), std::move(cb), flag);
}

engine::Task<Request> OV_Application::GetMyApplications(std::string order_by, std::string order,
                                                        int page_index, int count_per_page,
                                                        std::string fields, RequestCallback cb,
                                                        bool flag) {
    return Paged("GetMyApplications", std::move(order_by), std::move(order), page_index,
                 count_per_page, std::move(fields), std::move(cb), flag);
}

engine::Task<Request> OV_Application::GetApplicationInfo(RequestCallback cb, bool flag) {
    // The path has no "{0}", so the empty id is ignored, and the empty value list matches the
    // row's empty member list.
    return Calls().Run("GetApplicationInfo", "", {}, std::move(cb), flag);
}

engine::Task<Request> OV_Configuration::GetConfiguration(std::string slug) {
    // The slug fills "{0}": "main" gives "/configurations/main". One that is not a plain id, such
    // as "a/b", is refused, and the task completes with an unsent request. No callback is passed,
    // so the caller learns the outcome from the returned task alone.
    return Calls().Run("GetConfiguration", std::move(slug), {}, nullptr, true);
}

}  // namespace Orvanta
