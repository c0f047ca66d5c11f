#pragma once
// The application's name as people see it: the splash screen, the console's title and the
// title given to the platform's native side.

namespace shell {

inline constexpr const char* kProductName = "Tavik Lessons";

}  // namespace shell
