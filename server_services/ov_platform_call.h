#pragma once
// The one road of the platform's account, player and configuration calls. A call is a
// row of a table (method, path, the names of the values it sends, whether the
// production bonus credits go along, how the finished request reaches the caller,
// which reply handler stores it, the stopwatch's label and when it ends), and `Run`
// carries out any row with the caller's values. The services' named calls are thin
// faces over it. An id bound for the path, or a list of ids bound for the query, is
// checked first: a call refused that way is never sent and reaches its callback with
// code 0.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/task.h"
#include "server_core/ov_connector.h"
#include "server_core/ov_resource.h"

namespace Orvanta {

// How the finished request reaches the caller.
enum class OV_Delivery {
    // The transport calls the callback as soon as the request finishes; nothing is
    // stored.
    Direct,
    // Sent without a callback; the reply handler stores the reply, then calls the
    // callback, so the caller hears after the store.
    Reply,
    // The transport calls the callback first; then the reply handler stores the reply
    // without one, so the caller hears before the store.
    DirectThenStored,
};

// The flag a reply handler is given (none of the handlers acts on it).
enum class OV_HandlerFlag { Caller, False, True };

// When the stopwatch of a call writes its line.
enum class OV_StopwatchEnd {
    // At the end of the call, always (the stopwatch itself prints only while request
    // profiling is on).
    Always,
    // At the end of the call, only while the detailed request profiler is on.
    WhenDetailed,
    // While the detailed request profiler is on, and for a direct-then-stored call
    // before the reply is stored rather than after.
    WhenDetailedBeforeStoring,
};

using OV_ReplyHandler = std::function<engine::Task<Request>(
    Request request, RequestCallback callbackFunction, bool bShowErrorToast)>;

// One row of a call table.
struct OV_CallSpec {
    OV_HttpType method = OV_HttpType::GET;
    // Relative to the API base and version; "{0}" stands for the call's id.
    std::string path;
    // The names of the values the call sends, in order: the query of a GET, the JSON
    // body of a POST.
    std::vector<std::string> members;
    // "bonus_credits" (the production server's BonusCredits) after the members.
    bool bonusCredits = false;
    // A POST that sends no body at all (rather than "{}").
    bool noBody = false;
    OV_Delivery delivery = OV_Delivery::Direct;
    // The handler of Reply and DirectThenStored deliveries.
    OV_ReplyHandler handler;
    OV_HandlerFlag handlerFlag = OV_HandlerFlag::False;
    // Written when the stopwatch ends.
    std::string label;
    OV_StopwatchEnd stopwatch = OV_StopwatchEnd::Always;
};

class OV_PlatformCall : public OV_Resource {
  public:
    // The reply handlers of the base record, for the tables.
    static engine::Task<Request> StorePlayer(Request request, RequestCallback callbackFunction,
                                             bool bShowErrorToast);
    static engine::Task<Request> StorePlayerFromField(Request request,
                                                      RequestCallback callbackFunction,
                                                      bool bShowErrorToast);
    static engine::Task<Request> StoreUser(Request request, RequestCallback callbackFunction,
                                           bool bShowErrorToast);
    static engine::Task<Request> StoreUserAndPlayer(Request request,
                                                    RequestCallback callbackFunction,
                                                    bool bShowErrorToast);

    // Runs one call: `id` replaces "{0}" in the path (it must be a plain id), `values`
    // go under the row's member names in order (their count must match; a list bound
    // for a query is a list of plain ids, joined with ","). The task completes with the
    // finished request, the one the callback received.
    static engine::Task<Request> Run(OV_CallSpec row, std::string id,
                                     std::vector<TableValue> values,
                                     RequestCallback callbackFunction, bool bShowErrorToast);

    // The path of a row with its id, or "" when the id may not go into it.
    static std::string PathWithId(const std::string& path, const std::string& id);
};

// A service's calls by name, each row made once.
class OV_CallTable {
  public:
    using Row = std::pair<std::string, OV_CallSpec>;
    explicit OV_CallTable(std::vector<Row> rows);
    // The row of a call; an unknown name is an error of the caller (std::out_of_range).
    const OV_CallSpec& operator[](const std::string& name) const { return rows_.at(name); }
    // OV_PlatformCall::Run on the named row.
    engine::Task<Request> Run(const std::string& name, std::string id,
                              std::vector<TableValue> values, RequestCallback callbackFunction,
                              bool bShowErrorToast) const;

  private:
    std::map<std::string, OV_CallSpec> rows_;
};

// The paging members of the list calls, and their values in that order.
const std::vector<std::string>& OV_PagingMembers();
std::vector<TableValue> OV_Paging(std::string order_by, std::string order, int page_index,
                                  int count_per_page, std::string fields);

}  // namespace Orvanta
