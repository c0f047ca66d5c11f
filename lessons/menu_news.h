#pragma once
// The news list: fetches the newest twenty articles when it opens from the main menu and
// fills its container with pooled rows in the server's order. A return from an article
// keeps the list. A failed or malformed answer keeps the rows there are and says so.

#include <vector>

#include "server_core/ov_types.h"
#include "shell/screens/menu.h"

namespace lessons {

class NewsItem;

class Menu_News : public shell::Menu {
  public:
    static constexpr const char* kFields = "title,author,posted_at,images,image_url";
    static constexpr int kCount = 20;

    engine::Ref<engine::GameObject> parentItems;
    std::vector<engine::Ref<NewsItem>> itemsList;
    // The list holds a finished fetch; the main menu clears it to fetch again.
    bool bInitialised = false;

    static Menu_News* instance();

    void SetupMenu() override;
    void callbackNews(const Orvanta::Request& request);
    void onBack() override;

  private:
    void ReturnRows();
};

}  // namespace lessons
