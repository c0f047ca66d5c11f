#pragma once
// The platform's combined answers: one request that gathers several of its resources.
// The home combination is the configuration bundle that the remote-configuration
// manager downloads; the leaderboards and requests combinations belong to the client
// library's interface. Each call reaches the caller with the finished request and reads
// nothing of the reply.

#include <string>

#include "engine/core/task.h"
#include "server_core/ov_resource.h"

namespace Orvanta {

class OV_Combinations : public OV_Resource {
  public:
    // GET "/combinations/home" with "settings" and "configurations".
    static engine::Task<Request> GetCombinationHome(std::string settings,
                                                    std::string configurations,
                                                    RequestCallback callbackFunction,
                                                    bool bShowErrorToast);
    // GET "/combinations/leaderboards" with "country_code".
    static engine::Task<Request> GetCombinationLeaderboards(std::string country_code,
                                                            RequestCallback callbackFunction,
                                                            bool bShowErrorToast);
    // GET "/combinations/requests" with the paging members.
    static engine::Task<Request> GetCombinationRequests(std::string order_by, std::string order,
                                                        int page_index, int count_per_page,
                                                        std::string fields,
                                                        RequestCallback callbackFunction,
                                                        bool bShowErrorToast);
};

}  // namespace Orvanta
