/*
 * Draws the chosen article from what the list already holds, then draws it again from the server's
 * full version. SetupMenu takes the article from GlobalVariables and ApplyDefault shows it;
 * callbackNews later replaces curNews and calls ApplyDetails. The requested id travels with the
 * callback, so a late reply can be matched against the article then on the page. The drawing
 * methods use curNews without a test, so it must be set before they run.
 */
#include "lessons/menu_news_details.h"

#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "lessons/news_item.h"
#include "server_core/ov_connector.h"
#include "server_services/ov_news_article.h"
#include "shell/boxes/busy_indicator_box.h"
#include "shell/boxes/toast_box.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/global_variables.h"

namespace lessons {

using namespace shell;

void Menu_NewsDetails::SetupMenu() {
    Menu::SetupMenu();
    curNews = GlobalVariables::curNews;
    if (!curNews) {
        engine::Log::Warning("The article page opened without an article");
        return;
    }
    ApplyDefault();
    if (BusyIndicatorBox* busy = BusyIndicatorBox::instance())
        busy->Show();
    engine::Ref<Menu_NewsDetails> self(this);
    // The id is copied because curNews may point to another article by the time the reply comes,
    // and the comparison needs the id that was asked for.
    const std::string id = curNews->my_id;
    Orvanta::OV_NewsArticle::GetNewsArticleDetails(id, [self, id](const Orvanta::Request& r) {
        if (self)
            self->callbackNews(r, id);
    });
}

void Menu_NewsDetails::ShowPicture() {
    if (!imgIcon)
        return;
    // The default icon is assigned before the load is requested; in the opposite order it could
    // cover the picture.
    imgIcon->AssignDefault(defaultIcon);
    imgIcon->LoadImage(NewsItem::PictureOf(*curNews), false);
}

// The description is blanked because its text comes with the reply; otherwise the previous
// article's text would stand under the new title until then.
void Menu_NewsDetails::ApplyDefault() {
    if (txtDescription)
        txtDescription->SetText("", false, ELanguage::None, false);
    if (txtTitle)
        txtTitle->SetText(ELanguage::Myanmar, curNews->titlePlain, false);
    if (txtAuthor)
        txtAuthor->SetText(NewsItem::AuthorLine(*curNews), false, ELanguage::None, false);
    // The row's date until the full article comes.
    if (txtDate)
        txtDate->SetText(NewsItem::PostedText(*curNews), false, ELanguage::None, true);
    ShowPicture();
}

void Menu_NewsDetails::ApplyDetails() {
    ShowPicture();
    if (txtTitle)
        txtTitle->SetText(ELanguage::Myanmar, curNews->titlePlain, false);
    if (txtDescription)
        txtDescription->SetText(ELanguage::Myanmar, curNews->descriptionPlain, false);
    if (txtAuthor)
        txtAuthor->SetText(NewsItem::AuthorLine(*curNews), false, ELanguage::None, false);
    if (txtDate)
        txtDate->SetText(NewsItem::PostedText(*curNews), false, ELanguage::None, true);
}

void Menu_NewsDetails::callbackNews(const Orvanta::Request& request,
                                    const std::string& requestedId) {
    // If A is asked for, the user opens B and A's reply then arrives, the ids differ. The return
    // comes before the busy box is hidden, because that box now belongs to B's request.
    if (!curNews || curNews->my_id != requestedId) {
        engine::Log::Info("An answer for another article than the one being read is dropped");
        return;
    }
    if (BusyIndicatorBox* busy = BusyIndicatorBox::instance())
        busy->Hide();
    const Orvanta::JObject reply = request->responseCode == engine::WebRequest::kStatusOk
                                       ? engine::ParseJson(request->text, "the news article reply")
                                       : Orvanta::JObject();
    // The order of the tests matters: the key is read only once the reply is known to be an object
    // that contains it.
    const bool readable =
        reply.is_object() && reply.contains("news_article") && reply["news_article"].is_object();
    if (!readable) {
        engine::Log::Warning("The news article could not be read (" +
                             std::to_string(request->responseCode) + "): " + request->error + " " +
                             request->text);
        if (ToastBox* toast = ToastBox::instance())
            toast->Show("ID_NewsError", true);
        return;
    }
    // The full data goes into a new object, so the article that came from the list is not altered
    // while this page moves on to its own copy.
    auto article = std::make_shared<Orvanta::OV_NewsArticle>();
    article->SetFullData(reply["news_article"]);
    curNews = std::move(article);
    ApplyDetails();
}

void Menu_NewsDetails::onBack() {
    if (MainMenuManager* manager = MainMenuManager::instance()) {
        manager->DestroyBox();
        manager->CreateBox(MenuType::NewsMenu);
    }
    Deactivate();
}

}  // namespace lessons
