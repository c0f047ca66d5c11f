#pragma once
// The article page: shows the article chosen in the list at once (title, author,
// picture and the row's date), then the full article when the server sends it. An answer
// for an article that is no longer the one being read is dropped, and a failed or
// malformed answer leaves the page as it is.

#include <memory>
#include <string>

#include "server_core/ov_types.h"
#include "shell/screens/menu.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_image.h"

namespace Orvanta {
class OV_NewsArticle;
}  // namespace Orvanta

namespace lessons {

class Menu_NewsDetails : public shell::Menu {
  public:
    std::string defaultIcon;
    engine::Ref<shell::UI_Image> imgIcon;
    engine::Ref<shell::FontSelector> txtTitle;
    engine::Ref<shell::FontSelector> txtDescription;
    engine::Ref<shell::FontSelector> txtAuthor;
    engine::Ref<shell::FontSelector> txtDate;
    std::shared_ptr<Orvanta::OV_NewsArticle> curNews;

    void SetupMenu() override;
    void ApplyDefault();
    void ApplyDetails();
    // The answer for the article `requestedId`.
    void callbackNews(const Orvanta::Request& request, const std::string& requestedId);
    void onBack() override;

  private:
    void ShowPicture();
};

}  // namespace lessons
