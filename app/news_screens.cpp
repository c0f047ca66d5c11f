// The news list (rows from the pool, laid out one under another in two columns so each
// can be tapped) and the article page.
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/menu_news.h"
#include "lessons/menu_news_details.h"

namespace app {

using namespace shell;

namespace {

// Lays out the rows under it one under another, in columns of `perColumn`, in the order
// they are children; rows switched off (back in the pool) take no place.
class RowStack : public engine::Component {
  public:
    engine::Rect row{0, 0, 900, 66};
    float gap = 4;
    float columnGap = 40;
    int perColumn = 10;
    float top = 0;  // the upper edge of the first row, in the container

    void Update() override {
        int index = 0;
        for (const auto& child : gameObject()->children()) {
            if (!child->activeSelf())
                continue;
            const int column = index / perColumn, line = index % perColumn;
            auto& rect = child->rectTransform();
            rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
            rect.sizeDelta = {row.width, row.height};
            rect.anchoredPosition = {column * (row.width + columnGap),
                                     top - (line + 1) * (row.height + gap)};
            ++index;
        }
    }
};

}  // namespace

void BuildNewsScreens(engine::GameObject* parent, MainMenuManager& manager) {
    auto* news = Screen<lessons::Menu_News>("NewsMenu", parent, "ID_NewsTitle");
    // Between the back button and the title: ten rows of two columns.
    engine::GameObject* rows = Placed("Rows", news->gameObject(), {40, 170, 1840, 700});
    auto* stack = rows->AddComponent<RowStack>();
    stack->top = 700;
    news->parentItems = rows;
    manager.objNewsMenu = news;

    auto* page =
        Screen<lessons::Menu_NewsDetails>("NewsDetailsMenu", parent, "ID_NewsArticleTitle");
    engine::GameObject* panel = page->gameObject();
    page->defaultIcon = "news_default";
    auto* picture =
        Placed("Picture", panel, {160, 420, 480, 360})->AddComponent<engine::RawImage>();
    picture->raycastTarget = false;
    page->imgIcon = picture->gameObject()->AddComponent<UI_Image>();
    page->imgIcon->imgIcon = picture;
    page->txtTitle = Text("ArticleTitle", panel, {680, 700, 1080, 100}, "", 48);
    page->txtAuthor = Text("Author", panel, {680, 600, 1080, 80}, "", 40);
    page->txtDate = Text("Date", panel, {680, 520, 1080, 80}, "", 40);
    page->txtDescription = Text("Description", panel, {160, 180, 1600, 220}, "", 40);
    manager.objNewsDetailsMenu = page;
}

}  // namespace app
