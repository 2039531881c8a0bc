// Included before every source file (see cmake/Dependencies.cmake). GCC 12 warns about code of the
// standard library's string headers once it is inlined into ours (-Wrestrict on string
// concatenation, -Wmaybe-uninitialized on copying an optional text): false alarms located in those
// headers. They are silenced here, for those headers only; our own code keeps every warning.
#pragma once
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <optional>
#include <string>
#pragma GCC diagnostic pop
#endif
