// The server records read from any reply body: the common record fields (ids, localised
// texts, creation and update times) and every record built on them, from the document
// model and, for the tables of the second codec, from its reading of the same bytes. No
// crash, no sanitizer report (out-of-range dates and numbers included).

#include "fuzz/support.h"
#include "server_core/mini_json.h"
#include "server_core/ov_resource.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_application.h"
#include "server_services/ov_configuration.h"
#include "server_services/ov_news_article.h"
#include "server_services/ov_participant.h"
#include "server_services/ov_player.h"
#include "server_services/ov_user.h"

using namespace Orvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    tavik_fuzz::UseEngine();
    const std::string_view bytes = tavik_fuzz::Bytes(data, size);
    const JObject body = OV_Utility::LoadJObject(bytes);

    OV_Resource resource;
    resource.SetData(body);
    resource.ID();
    OV_Player player(body);
    player.SetDataMin(body);
    player.SetDataCustomData(body);
    OV_User user(body);
    OV_NewsArticle article(body);
    OV_Participant participant(body);
    OV_Application application(body);
    // Each member as a record of its own, as list replies hold them.
    for (const auto& [key, member] : body.items()) {
        if (member.is_object()) {
            OV_NewsArticle item(member);
            OV_Player other(member);
        }
    }

    if (const auto value = mini_json::Decode(bytes)) {
        if (const auto table = value->TableIf()) {
            OV_Resource fromTable;
            fromTable.SetData(*table);
            OV_Configuration configuration(*table);
        }
    }
    return 0;
}
