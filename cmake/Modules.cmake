# dl_module(<name> [DEPS targets...])
#   Declares the module of the current folder (<layer>/<name>/) as the library <layer>_<name>,
#   built from every .cpp below the folder: static, or, with DL_SHARED_MODULES (the test build,
#   where every test program would otherwise carry its own copy of the lower layers), shared for
#   the engine and core layers. The game's modules call each other and stay static. Tests in tests/<layer>/<name>/
#   become the program test_<layer>_<name>, registered with CTest.
function(dl_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  get_filename_component(layer_dir "${CMAKE_CURRENT_SOURCE_DIR}/.." ABSOLUTE)
  get_filename_component(layer "${layer_dir}" NAME)
  set(target ${layer}_${name})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(srcs)
    set(kind STATIC)
    if(DL_SHARED_MODULES AND NOT layer STREQUAL "game")
      set(kind SHARED)
    endif()
    add_library(${target} ${kind} ${srcs})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC dl_options ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE dl_options ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY DL_MODULES_${layer} ${target})

  set(tdir "${PROJECT_SOURCE_DIR}/tests/${layer}/${name}")
  if(DL_BUILD_TESTS AND EXISTS "${tdir}")
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS "${tdir}/*.cpp")
    if(tsrcs)
      add_executable(test_${target} ${tsrcs})
      target_link_libraries(test_${target} PRIVATE ${target} GTest::gtest_main GTest::gmock)
      target_compile_definitions(test_${target} PRIVATE
        DL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        DL_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
      gtest_discover_tests(test_${target} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTIES TIMEOUT 600)
    endif()
  endif()

  # Benchmarks in bench/<layer>/<name>/ become the program bench_<layer>_<name>.
  set(bdir "${PROJECT_SOURCE_DIR}/bench/${layer}/${name}")
  if(DL_BUILD_BENCH AND EXISTS "${bdir}")
    file(GLOB_RECURSE bsrcs CONFIGURE_DEPENDS "${bdir}/*.cpp")
    if(bsrcs)
      add_executable(bench_${target} ${bsrcs})
      target_link_libraries(bench_${target} PRIVATE ${target} benchmark::benchmark_main)
    endif()
  endif()
endfunction()

# dl_add_layer(<layer>): adds every <layer>/<module>/CMakeLists.txt and the aggregate target <layer>.
function(dl_add_layer layer)
  file(GLOB lists RELATIVE "${PROJECT_SOURCE_DIR}/${layer}" "${PROJECT_SOURCE_DIR}/${layer}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(dir "${l}" DIRECTORY)
    add_subdirectory("${layer}/${dir}")
  endforeach()
  get_property(mods GLOBAL PROPERTY DL_MODULES_${layer})
  add_library(${layer} INTERFACE)
  target_link_libraries(${layer} INTERFACE ${mods})
endfunction()
