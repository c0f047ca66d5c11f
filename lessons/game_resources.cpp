/*
 * Tests a resource only for null and passes the result with the caller's label to
 * shell::ReportNotLoaded; the checks return nothing, so a caller learns no outcome.
 */
#include "lessons/game_resources.h"

#include "shell/util/menu_resources.h"

namespace lessons {

void GameResources::CheckObject(const engine::GameObject* obj, const std::string& Name) {
    shell::ReportNotLoaded(obj == nullptr, Name);
}

void GameResources::CheckAudioClip(const engine::AudioClipRef& obj, const std::string& Name) {
    shell::ReportNotLoaded(obj == nullptr, Name);
}

void GameResources::CheckGUISkins(const void* obj, const std::string& Name) {
    shell::ReportNotLoaded(obj == nullptr, Name);
}

}  // namespace lessons
