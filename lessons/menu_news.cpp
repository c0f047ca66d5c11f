/*
 * Fetches the article list, turns the reply into pooled rows and leads back to the main menu.
 * SetupMenu shows the busy box and sends the request; callbackNews hides the box, checks the reply
 * and only then swaps the rows. bInitialised is the gate between the two: it is set at the end of
 * a readable reply, so after a failed fetch the next SetupMenu asks again.
 */
#include "lessons/menu_news.h"

#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "engine/scene/scene_singleton.h"
#include "lessons/news_item.h"
#include "lessons/spawn_manager.h"
#include "server_services/ov_news_article.h"
#include "shell/boxes/busy_indicator_box.h"
#include "shell/boxes/toast_box.h"
#include "shell/screens/main_menu_manager.h"

namespace lessons {

using namespace shell;

namespace {

void HideBusy() {
    if (BusyIndicatorBox* busy = BusyIndicatorBox::instance())
        busy->Hide();
}

}  // namespace

Menu_News* Menu_News::instance() {
    return engine::SceneSingleton<Menu_News>::Get("Menu_News");
}

void Menu_News::SetupMenu() {
    Menu::SetupMenu();
    if (bInitialised)
        return;
    if (BusyIndicatorBox* busy = BusyIndicatorBox::instance())
        busy->Show();
    engine::Ref<Menu_News> self(this);
    Orvanta::OV_NewsArticle::GetNewsArticles("posted_at", "desc", 0, kCount, kFields,
                                             [self](const Orvanta::Request& request) {
                                                 if (self)
                                                     self->callbackNews(request);
                                             });
}

// Rows are handed back through DeSpawn, not destroyed here, and the list is cleared afterwards so
// that no returned row stays referenced. Null entries are skipped.
void Menu_News::ReturnRows() {
    for (auto& row : itemsList) {
        if (row)
            row->DeSpawn();
    }
    itemsList.clear();
}

void Menu_News::callbackNews(const Orvanta::Request& request) {
    HideBusy();
    const Orvanta::JObject list = request->responseCode == engine::WebRequest::kStatusOk
                                      ? engine::ParseJson(request->text, "the news list reply")
                                      : Orvanta::JObject();
    if (request->responseCode != engine::WebRequest::kStatusOk || !list.is_array()) {
        // The rows stay; the server's words go to the log, the user reads ours.
        engine::Log::Warning("The news list could not be read (" +
                             std::to_string(request->responseCode) + "): " + request->error + " " +
                             request->text);
        if (ToastBox* toast = ToastBox::instance())
            toast->Show("ID_NewsError", true);
        return;
    }
    // The old rows go only after the reply has proved to be an array, and before the first new row
    // is spawned.
    ReturnRows();
    SpawnManager* spawner = SpawnManager::instance();
    // Rows for the articles asked for, no more: a longer list, or entries that are not
    // articles, come from a server gone wrong.
    for (const Orvanta::JObject& entry : list) {
        // This counts rows made, not entries read. With 25 entries of which the first 2 are not
        // objects, entries 3 to 22 get rows and the loop ends at the 23rd.
        if (itemsList.size() >= static_cast<size_t>(kCount))
            break;
        if (!entry.is_object())
            continue;
        auto article = std::make_shared<Orvanta::OV_NewsArticle>(entry);
        NewsItem* row = spawner ? spawner->SpawnNewsItem(parentItems.get()) : nullptr;
        if (!row)
            break;
        row->Initialise(std::move(article));
        itemsList.emplace_back(row);
    }
    // An empty array gets here too: the list is then empty but counts as fetched.
    bInitialised = true;
}

void Menu_News::onBack() {
    if (MainMenuManager* manager = MainMenuManager::instance()) {
        manager->DestroyBox();
        manager->CreateBox(MenuType::MainMenu);
    }
    Deactivate();
}

}  // namespace lessons
