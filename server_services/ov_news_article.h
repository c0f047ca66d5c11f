#pragma once
// A news article of the platform's news module and the two calls that fetch them: a
// paged list of short entries for the news list, and one full article. The titles and
// the body are shaped for display as Myanmar text as they are read.

#include <cstdint>
#include <string>

#include "engine/core/task.h"
#include "server_core/ov_resource.h"

namespace Orvanta {

class OV_NewsArticle : public OV_Resource {
  public:
    static constexpr const char* kListPath = "/modules/news_article/news_articles";

    std::string titlePlain;
    std::string author_id;
    std::string news_type_id;
    std::string image_url;
    std::string descriptionPlain;
    JObject author = JObject::object();
    JObject news_type = JObject::object();
    JObject category_news = JObject::object();
    JObject images = JObject::object();
    DateTime posted_at{};

    OV_NewsArticle();
    explicit OV_NewsArticle(const JObject& data);

    // The list reader: title, images, author and posting time of a list entry.
    using OV_Resource::SetData;
    void SetData(const JObject& data) override;
    // The full-article reader.
    void SetFullData(const JObject& data);

    // The list, sorted and paged as asked, with only `fields` of each article. Returns
    // at once; the callback gets the finished request whatever its status.
    static void GetNewsArticles(const std::string& order_by, const std::string& order,
                                int32_t page_index, int32_t count_per_page,
                                const std::string& fields, RequestCallback callbackFunction);
    // One article by its id. An id that is not a plain id (letters, digits, '-', '_')
    // is never put into the path: the callback gets an unsent request with code 0.
    static void GetNewsArticleDetails(const std::string& news_id, RequestCallback callbackFunction);

    engine::Task<Request> GetNewsArticlesInternal(std::string order_by, std::string order,
                                                  int32_t page_index, int32_t count_per_page,
                                                  std::string fields,
                                                  RequestCallback callbackFunction);
    engine::Task<Request> GetNewsArticleDetailsInternal(std::string news_article_id,
                                                        RequestCallback callbackFunction);
};

}  // namespace Orvanta
