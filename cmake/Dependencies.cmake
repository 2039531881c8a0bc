# Third-party libraries, all from Debian packages (see README.md).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
if(DL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Common compile options for every target of the project.
add_library(dl_options INTERFACE)
target_compile_options(dl_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# GCC's false alarms inside the standard string headers are silenced at their inclusion only.
target_compile_options(dl_options INTERFACE
  "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/LibraryHeaders.h>")
target_compile_definitions(dl_options INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
  DL_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
if(DL_SANITIZE)
  target_compile_options(dl_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(dl_options INTERFACE -fsanitize=address,undefined)
endif()
