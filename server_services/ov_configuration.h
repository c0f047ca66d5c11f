#pragma once
// A named configuration of the platform (its type, its own slug and a table of data),
// with the call that reads one configuration by its slug. The record is read from a
// key-value table, not from a JSON object.

#include <string>

#include "engine/core/task.h"
#include "server_core/ov_resource.h"

namespace Orvanta {

class OV_Configuration : public OV_Resource {
  public:
    OV_Configuration() = default;
    // An empty record, then read from `data`.
    explicit OV_Configuration(const Table& data);

    std::string type;
    // The configuration's own slug; the common slug of the base record stays empty.
    std::string slug;
    Table data;

    using OV_Resource::SetData;
    // "type", "slug", "data" and "updated_at"; no other common field.
    void SetData(const Table& data) override;

    // GET "/configurations/" and the slug, which must be a plain id (else the request is
    // not sent and completes with code 0). The outcome comes only with the task.
    static engine::Task<Request> GetConfiguration(std::string slug);
};

}  // namespace Orvanta
