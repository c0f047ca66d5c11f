#include "server_services/ov_news_article.h"

#include "engine/core/log.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_platform_call.h"

namespace Orvanta {

namespace {

std::string Shaped(const std::string& text) {
    return Quenlith::Ventext::Ventext::processText(
        std::string_view(text), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, true);
}

}  // namespace

OV_NewsArticle::OV_NewsArticle() = default;

OV_NewsArticle::OV_NewsArticle(const JObject& data) {
    // Resolves to this class's SetData, the list reader, so a record built this way has no body
    // text until SetFullData is called.
    SetData(data);
}

// Fields that only the full reader fills, such as descriptionPlain and image_url, are left as they
// were, so a reused record keeps its older values there. The title comes from "title", while
// SetFullData takes it from "titlePlain".
void OV_NewsArticle::SetData(const JObject& data) {
    OV_Resource::SetData(data);
    titlePlain = OV_Utility::ParseString(data, "title", false);
    images = OV_Utility::ParseHashtable(data, "images");
    titlePlain = Shaped(titlePlain);
    author = OV_Utility::ParseHashtable(data, "author");
    posted_at = OV_Utility::ParseDate(data, "posted_at");
}

void OV_NewsArticle::SetFullData(const JObject& data) {
    engine::Log::Debug(data.dump());
    // Calls the base reader directly; going through this class's SetData would first read and
    // shape a title from the other key.
    OV_Resource::SetData(data);
    titlePlain = OV_Utility::ParseString(data, "titlePlain", false);
    descriptionPlain = OV_Utility::ParseString(data, "description", false);
    slug = OV_Utility::ParseString(data, "slug", false);
    author_id = OV_Utility::ParseString(data, "author_id", false);
    news_type_id = OV_Utility::ParseString(data, "news_type_id", false);
    image_url = OV_Utility::ParseString(data, "image_url", false);
    author = OV_Utility::ParseHashtable(data, "author");
    news_type = OV_Utility::ParseHashtable(data, "news_type");
    category_news = OV_Utility::ParseHashtable(data, "category_news");
    images = OV_Utility::ParseHashtable(data, "images");
    posted_at = OV_Utility::ParseDate(data, "posted_at");
    titlePlain = Shaped(titlePlain);
    descriptionPlain = Shaped(descriptionPlain);
}

void OV_NewsArticle::GetNewsArticles(const std::string& order_by, const std::string& order,
                                     int32_t page_index, int32_t count_per_page,
                                     const std::string& fields, RequestCallback callbackFunction) {
    // The record only builds the request: the call needs nothing of it once sent.
    OV_NewsArticle article;
    // The task is dropped: one that ends with an exception is logged by the task itself.
    (void)article.GetNewsArticlesInternal(order_by, order, page_index, count_per_page, fields,
                                          std::move(callbackFunction));
}

void OV_NewsArticle::GetNewsArticleDetails(const std::string& news_id,
                                           RequestCallback callbackFunction) {
    OV_NewsArticle article;
    (void)article.GetNewsArticleDetailsInternal(news_id, std::move(callbackFunction));
}

engine::Task<Request> OV_NewsArticle::GetNewsArticlesInternal(std::string order_by,
                                                              std::string order, int32_t page_index,
                                                              int32_t count_per_page,
                                                              std::string fields,
                                                              RequestCallback callbackFunction) {
    Table headers;
    AddDefaultHeaders(headers);
    Table query;
    // These are the same five names as in OV_PagingMembers, but written out here, so a change to
    // that list does not reach this query.
    query.Set("order_by", order_by);
    query.Set("order", order);
    query.Set("page_index", page_index);
    query.Set("count_per_page", count_per_page);
    query.Set("fields", fields);
    return GetAsync(kListPath, std::move(query), std::move(headers), std::move(callbackFunction),
                    true);
}

engine::Task<Request> OV_NewsArticle::GetNewsArticleDetailsInternal(
    std::string news_article_id, RequestCallback callbackFunction) {
    // The one check of every id bound for a path.
    const std::string path =
        OV_PlatformCall::PathWithId(std::string(kListPath) + "/{0}", news_article_id);
    // The template is not empty, so an empty path can only mean a refused id: "abc-12" gives
    // "/modules/news_article/news_articles/abc-12", while "a/b" gives "".
    if (path.empty()) {
        engine::Log::Warning("Not a news article id; nothing is sent: " + news_article_id);
        // The unsent request carries the list path rather than the refused id, and the callback
        // goes along so that the caller still gets an answer.
        return OV_Connector::Unsent(OV_HttpType::GET, kListPath, "not a plain article id",
                                    std::move(callbackFunction));
    }
    Table headers;
    AddDefaultHeaders(headers);
    return GetAsync(path, Table(), std::move(headers), std::move(callbackFunction), true);
}

}  // namespace Orvanta
