#pragma once
// The local platform server's news: 25 articles with English and Myanmar titles and
// descriptions, authors, posting and creation dates, and a picture each (a PNG made
// from the article's number, so it is the same on every run). The author of one article
// has an English name only.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavik::platform_server {

struct NewsArticle {
    std::string id;  // 24 hex digits
    std::string slug;
    std::string titleEn, titleMm;
    std::string descriptionEn, descriptionMm;
    std::string authorEn, authorMm;  // authorMm empty: no Myanmar name
    std::string postedAt;            // ISO 8601, UTC
    std::string createdAt;           // ISO 8601, UTC
    std::string picture;             // file name of its picture
};

const std::vector<NewsArticle>& NewsArticles();

// The (0 based) index of the article whose author has no Myanmar name.
inline constexpr size_t kAuthorWithoutMyanmarName = 4;

// The picture of article `index` (0 based) as PNG bytes (always over 1000 bytes).
std::string NewsPicturePng(size_t index);

}  // namespace tavik::platform_server
