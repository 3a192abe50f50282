/*
 * Forwards preference reads and writes to the store of the running engine. Each call looks the
 * store up again through Store(), so no pointer kept here can outlive its engine. Without a store,
 * reads fall back to the caller's default or to false, and writes are dropped.
 */
#include "platform/engine/Prefs.h"

#include "platform/engine/Engine.h"
#include "platform/os/Debug.h"
#include "platform/store/PrefsStore.h"

namespace bw {

namespace {
PrefsStore* Store() {
    Engine* engine = Engine::TryCurrent();
    PrefsStore* store = engine ? engine->prefs() : nullptr;
    if (!store) {
        // The flag is shared by the whole process, so a later engine without a store adds no
        // second line.
        static bool reported = false;
        if (!reported) Debug::LogError("preferences used before the store was opened; values are not kept");
        reported = true;
    }
    return store;
}
}  // namespace

int Prefs::GetInt(std::string_view key, int def) {
    auto* s = Store();
    return s ? s->GetInt(key, def) : def;
}
float Prefs::GetFloat(std::string_view key, float def) {
    auto* s = Store();
    return s ? s->GetFloat(key, def) : def;
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    auto* s = Store();
    return s ? s->GetString(key, def) : std::string(def);
}
bool Prefs::HasKey(std::string_view key) {
    auto* s = Store();
    return s && s->HasKey(key);
}
void Prefs::SetInt(std::string_view key, int value) {
    if (auto* s = Store()) s->SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    if (auto* s = Store()) s->SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    if (auto* s = Store()) s->SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
    if (auto* s = Store()) s->DeleteKey(key);
}
void Prefs::DeleteAll() {
    if (auto* s = Store()) s->DeleteAll();
}
// Without a store the callback still runs, so its other effects happen while its Set and Delete
// calls are dropped.
void Prefs::Together(const std::function<void()>& write) {
    if (auto* s = Store())
        s->Together(write);
    else
        write();
}
bool Prefs::Flush() {
    auto* s = Store();
    return s && s->Flush();
}

}  // namespace bw
