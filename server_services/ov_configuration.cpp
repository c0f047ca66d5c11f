#include "server_services/ov_configuration.h"

#include "server_core/ov_utility.h"

namespace Orvanta {

OV_Configuration::OV_Configuration(const Table& data) {
    SetData(data);
}

void OV_Configuration::SetData(const Table& table) {
    type = OV_Utility::ParseString(table, "type");
    slug = OV_Utility::ParseString(table, "slug");
    // The parameter is named `table`, so `data` here is the member.
    data = OV_Utility::ParseHashtable(table, "data");
    updated_at = OV_Utility::ParseDate(table, "updated_at");
}

}  // namespace Orvanta
