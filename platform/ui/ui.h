// What the UI toolkit adds to templates and scripts.
#pragma once

namespace tf {

void RegisterUiComponents();

}  // namespace tf
