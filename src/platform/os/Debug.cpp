/*
 * Forwards each call to the one process-wide log, with the function called deciding the level of
 * the entry.
 */
#include "platform/os/Debug.h"

#include "platform/os/Log.h"

namespace bw {

void Debug::Log(std::string_view text) { bw::Log::Get().Write(LogLevel::Info, text); }

void Debug::LogWarning(std::string_view text) { bw::Log::Get().Write(LogLevel::Warning, text); }

void Debug::LogError(std::string_view text) { bw::Log::Get().Write(LogLevel::Error, text); }

}  // namespace bw
