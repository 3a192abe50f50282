// The talent file's text as the start-up reads it.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/SkillDataSaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::fuzz::Scratch();
    std::string problem;
    bw::SkillDataSaveManager::Parse(std::string(bw::fuzz::Text(data, size)), problem);
    return 0;
}
