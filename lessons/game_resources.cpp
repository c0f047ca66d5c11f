#include "lessons/game_resources.h"

#include "engine/core/log.h"

namespace lessons {

namespace {

void ReportMissing(bool missing, const std::string& Name) {
    if (missing)
        engine::Log::Info(Name + " : Not Loaded");
}

}  // namespace

void GameResources::CheckObject(const engine::GameObject* obj, const std::string& Name) {
    ReportMissing(obj == nullptr, Name);
}

void GameResources::CheckAudioClip(const engine::AudioClipRef& obj, const std::string& Name) {
    ReportMissing(obj == nullptr, Name);
}

void GameResources::CheckGUISkins(const void* obj, const std::string& Name) {
    ReportMissing(obj == nullptr, Name);
}

}  // namespace lessons
