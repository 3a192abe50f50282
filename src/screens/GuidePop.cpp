/*
 * Opens the second guide page once the first one is closed.
 */
#include "screens/GuidePop.h"

#include "screens/UIManager.h"

namespace bw {

void GuidePop::Next() { UIManager::Instance().LoadPop("DrawGuidePop"); }

}  // namespace bw
