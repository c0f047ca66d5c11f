/*
 * Fills a pooled list row from an article and opens that article's page. Initialise keeps the
 * article in curNews and writes to whichever widgets are set, using the static helpers for author,
 * picture and date. onRead later passes the same shared article on through GlobalVariables and
 * swaps the boxes.
 */
#include "lessons/news_item.h"

#include "myanmar_text/ventext.h"
#include "server_core/ov_extensions.h"
#include "server_core/ov_utility.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/global_variables.h"

namespace lessons {

using namespace shell;

NewsItem::NewsItem() {
    RegisterHandler("onRead", [this] { onRead(); });
}

void NewsItem::Started() {
    if (btnRead)
        btnRead->AddEventListener(gameObject(), "onRead", "onSelectionChanged");
}

std::string NewsItem::AuthorLine(const Orvanta::OV_NewsArticle& news) {
    using Orvanta::OV_Utility;
    // The name sits two levels down: the author's "title" table, then its "mm" entry.
    const std::string name =
        OV_Utility::ParseString(OV_Utility::ParseHashtable(news.author, "title"), "mm", false);
    if (name.empty())
        return "Author : ";
    // Only the name goes through the shaping; the Latin prefix is joined on afterwards.
    return "Author : " +
           Quenlith::Ventext::Ventext::processText(
               std::string_view(name), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, true);
}

std::string NewsItem::PictureOf(const Orvanta::OV_NewsArticle& news) {
    return Orvanta::OV_Utility::ParseString(news.images, "image_url_500", false);
}

std::string NewsItem::PostedText(const Orvanta::OV_NewsArticle& news) {
    return Orvanta::OV_Extensions::toPrettyDate(news.posted_at, true);
}

void NewsItem::Initialise(std::shared_ptr<Orvanta::OV_NewsArticle> news) {
    curNews = std::move(news);
    // Without an article the widgets are left untouched, and onRead does nothing.
    if (!curNews)
        return;
    if (imgIcon) {
        // Set before the load starts, so a reused row does not show its former article's picture
        // meanwhile.
        imgIcon->AssignDefault(defaultIcon);
        imgIcon->LoadImage(PictureOf(*curNews), false);
    }
    if (txtTitle)
        txtTitle->SetText(ELanguage::Myanmar, curNews->titlePlain, false);
    if (txtAuthor)
        txtAuthor->SetText(ELanguage::Myanmar, AuthorLine(*curNews), false);
    // The list asks for the posting time, so the row shows it.
    if (txtDate)
        txtDate->SetText(PostedText(*curNews), false, ELanguage::None, true);
}

void NewsItem::onRead() {
    if (!curNews)
        return;
    // Both globals are set before the boxes change, so they are already in place when the details
    // page is created.
    GlobalVariables::lastMenu = MenuType::NewsMenu;
    GlobalVariables::curNews = curNews;
    if (MainMenuManager* manager = MainMenuManager::instance()) {
        manager->DestroyBox();
        manager->CreateBox(MenuType::NewsDetailsMenu);
    }
}

}  // namespace lessons
