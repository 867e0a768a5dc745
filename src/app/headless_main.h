#pragma once
#include <string>
#include <vector>

namespace velastro {
// `velastro --headless ...`: returns the process exit status.
int headless_main(const std::vector<std::string>& args);
}  // namespace velastro
