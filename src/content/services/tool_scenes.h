// The developers' scenes. They are started without the core object, so no battle begins in them.
#pragma once

#include <string>

namespace Drevolt {

/// `name` is "backup" or "math"; any other throws.
void LoadToolScene(const std::string& name);

} // namespace Drevolt
