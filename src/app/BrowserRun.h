#pragma once

#include "app/AppOptions.h"

namespace bw {

// The game in a browser page: the window loop runs once per animation frame, the
// automation driver answers the page (Module.drive(line) -> answer line) and the
// page is told when the data folder needs copying to its lasting storage. Returns
// at once; the run lives on in the page until the game quits.
int RunInBrowser(AppOptions options);

}  // namespace bw
