#include "server_services/ov_platform_call.h"

#include <optional>
#include <stdexcept>

#include "engine/core/log.h"
#include "server_core/ov_config.h"
#include "server_core/ov_profiler.h"

namespace Orvanta {

namespace {

constexpr std::string_view kIdPlace = "{0}";

// A list bound for a query: the ids joined with ",", or nothing when one of them is
// not a plain id (or is not a text at all).
std::optional<std::string> JoinedIds(const ArrayList& list) {
    // The ids "a1" and "b2" become "a1,b2". An empty list gives an empty text, which is not a
    // refusal, so the caller must test the optional and not the text.
    std::string joined;
    for (const TableValue& item : list) {
        const std::string* id = item.StringIf();
        if (!id || !OV_Resource::IsPlainId(*id))
            return std::nullopt;
        if (!joined.empty())
            joined += ',';
        joined += *id;
    }
    return joined;
}

bool HandlerFlag(OV_HandlerFlag flag, bool caller) {
    switch (flag) {
        case OV_HandlerFlag::Caller:
            return caller;
        case OV_HandlerFlag::True:
            return true;
        case OV_HandlerFlag::False:
            break;
    }
    return false;
}

}  // namespace

// Static, like the three after it, so that it fits OV_ReplyHandler, which is called without an
// object.
engine::Task<Request> OV_PlatformCall::StorePlayer(Request request, RequestCallback callback,
                                                   bool flag) {
    return checkPlayer(std::move(request), std::move(callback), flag);
}

engine::Task<Request> OV_PlatformCall::StorePlayerFromField(Request request,
                                                            RequestCallback callback, bool flag) {
    return checkPlayerFromField(std::move(request), std::move(callback), flag);
}

engine::Task<Request> OV_PlatformCall::StoreUser(Request request, RequestCallback callback,
                                                 bool flag) {
    return checkUser(std::move(request), std::move(callback), flag);
}

engine::Task<Request> OV_PlatformCall::StoreUserAndPlayer(Request request, RequestCallback callback,
                                                          bool flag) {
    return checkUserAndPlayer(std::move(request), std::move(callback), flag);
}

std::string OV_PlatformCall::PathWithId(const std::string& path, const std::string& id) {
    // Only the first "{0}" is replaced, and a path without one comes back as it stands, its id
    // unchecked. For "/configurations/{0}" and "main", `at` is 16, so the text before it, the id
    // and the rest from 19 on give "/configurations/main".
    const size_t at = path.find(kIdPlace);
    if (at == std::string::npos)
        return path;
    if (!IsPlainId(id))
        return "";
    return path.substr(0, at) + id + path.substr(at + kIdPlace.size());
}

engine::Task<Request> OV_PlatformCall::Run(OV_CallSpec row, std::string id,
                                           std::vector<TableValue> values,
                                           RequestCallback callbackFunction, bool bShowErrorToast) {
    // A wrong count is a programming error: it throws before anything is sent and without calling
    // the callback, whereas a bad id is reported through the callback.
    if (values.size() != row.members.size())
        throw std::invalid_argument("the call " + row.label + " takes " +
                                    std::to_string(row.members.size()) + " values, not " +
                                    std::to_string(values.size()));
    const bool isGet = row.method == OV_HttpType::GET;
    // Moves the callback away, so it can be used once per call; each use is therefore also the end
    // of the coroutine.
    auto refuse = [&](const std::string& why) {
        engine::Log::Warning(row.path + ": " + why + "; the call was not sent");
        return OV_Connector::Unsent(row.method, row.path, why + "; not sent",
                                    std::move(callbackFunction));
    };

    const std::string path = PathWithId(row.path, id);
    if (path.empty())
        co_return co_await refuse("the id in the path is not a plain id");

    Table members;
    for (size_t i = 0; i < values.size(); ++i) {
        TableValue value = std::move(values[i]);
        // Only a query needs its lists flattened to text; a POST keeps them as lists in its body.
        if (isGet) {
            if (auto list = value.ListIf()) {
                std::optional<std::string> joined = JoinedIds(*list);
                if (!joined)
                    co_return co_await refuse("the list \"" + row.members[i] +
                                              "\" holds an id that is not a plain id");
                value = TableValue(std::move(*joined));
            }
        }
        members.Set(row.members[i], std::move(value));
    }
    if (row.bonusCredits) {
        const OV_Config* config = OV_Config::instance();
        members.Set("bonus_credits", config ? config->serverConfig.BonusCredits : 0);
    }

    OV_PlatformCall service;
    // Started after the checks, so a refused call records no time.
    OV_Profiler stopwatch = OV_Profiler::startRecordTime(false);
    Table headers;
    AddDefaultHeaders(headers);

    // With Reply delivery the transport gets no callback, or the caller would hear twice, the
    // first time before the store. The caller's flag is held back too and reaches only the
    // handler, through HandlerFlag.
    const bool direct = row.delivery != OV_Delivery::Reply;
    RequestCallback transportCallback = direct ? callbackFunction : nullptr;
    const bool transportFlag = direct ? bShowErrorToast : true;
    Request finished;
    if (isGet) {
        std::optional<Table> query;
        if (!members.empty())
            query = std::move(members);
        finished = co_await service.GetAsync(path, std::move(query), std::move(headers),
                                             std::move(transportCallback), transportFlag);
    } else {
        std::optional<Table> body;
        if (!row.noBody)
            body = std::move(members);
        finished = co_await service.PostAsync(path, std::move(headers), std::move(body),
                                              std::move(transportCallback), transportFlag);
    }

    // Read once the request has finished, so a profiler switched on while it was under way still
    // counts.
    const bool detailed = RequestProfiling::enableDetailsRequestProfiler;
    auto endStopwatch = [&] {
        if (row.stopwatch == OV_StopwatchEnd::Always || detailed)
            stopwatch.EndRecordTime(row.label);
    };
    // A Reply row needs a handler: without one it leaves here, and the callback, which the
    // transport was never given, is not called.
    const bool handled = row.delivery != OV_Delivery::Direct && row.handler;
    if (!handled) {
        endStopwatch();
        co_return finished;
    }
    const bool flag = HandlerFlag(row.handlerFlag, bShowErrorToast);
    if (row.delivery == OV_Delivery::Reply) {
        co_await row.handler(finished, std::move(callbackFunction), flag);
        endStopwatch();
    } else if (row.stopwatch == OV_StopwatchEnd::WhenDetailedBeforeStoring) {
        // Ending here leaves the store out of the measured time; the last branch includes it. Both
        // pass the handler no callback because the transport already had it.
        endStopwatch();
        co_await row.handler(finished, nullptr, flag);
    } else {
        co_await row.handler(finished, nullptr, flag);
        endStopwatch();
    }
    co_return finished;
}

OV_CallTable::OV_CallTable(std::vector<Row> rows) {
    // The first row of a name wins: emplace drops a later duplicate silently.
    for (Row& row : rows)
        rows_.emplace(std::move(row.first), std::move(row.second));
}

engine::Task<Request> OV_CallTable::Run(const std::string& name, std::string id,
                                        std::vector<TableValue> values,
                                        RequestCallback callbackFunction,
                                        bool bShowErrorToast) const {
    // The row is copied into Run's parameter, so calls under way do not depend on the table. The
    // lookup runs before Run starts, so an unknown name throws at the call, not in the task.
    return OV_PlatformCall::Run((*this)[name], std::move(id), std::move(values),
                                std::move(callbackFunction), bShowErrorToast);
}

const std::vector<std::string>& OV_PagingMembers() {
    static const std::vector<std::string> members = {"order_by", "order", "page_index",
                                                     "count_per_page", "fields"};
    return members;
}

std::vector<TableValue> OV_Paging(std::string order_by, std::string order, int page_index,
                                  int count_per_page, std::string fields) {
    // The order must match OV_PagingMembers: Run pairs names and values by index and checks only
    // their count, so swapping page_index and count_per_page would go unnoticed.
    return {std::move(order_by), std::move(order), page_index, count_per_page, std::move(fields)};
}

}  // namespace Orvanta
