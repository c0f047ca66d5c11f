#pragma once
// One row of the news list, taken from the object pool: the article's picture (a default
// icon until it arrives), title, author and date, and a read button that opens the
// article page.

#include <memory>
#include <string>

#include "server_services/ov_news_article.h"
#include "shell/util/pool_object.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_button.h"
#include "shell/widgets/ui_image.h"

namespace lessons {

class NewsItem : public shell::PoolObject {
  public:
    std::string defaultIcon;
    engine::Ref<shell::UI_Image> imgIcon;
    engine::Ref<shell::FontSelector> txtTitle;
    engine::Ref<shell::FontSelector> txtAuthor;
    engine::Ref<shell::FontSelector> txtDate;
    engine::Ref<shell::UI_Button> btnRead;
    std::shared_ptr<Orvanta::OV_NewsArticle> curNews;

    NewsItem();

    void Started() override;
    // Fills the row from an article; the pool object's own Initialise() stays callable.
    using shell::PoolObject::Initialise;
    void Initialise(std::shared_ptr<Orvanta::OV_NewsArticle> news);
    void onRead();

    // "Author : " and the author's Myanmar name, shaped for display ("Author : " alone
    // when the author has none).
    static std::string AuthorLine(const Orvanta::OV_NewsArticle& news);
    // The picture address of an article ("" when it has none).
    static std::string PictureOf(const Orvanta::OV_NewsArticle& news);
    // The time-ago text of the time the article was posted.
    static std::string PostedText(const Orvanta::OV_NewsArticle& news);
};

}  // namespace lessons
