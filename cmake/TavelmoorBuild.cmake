# Shared build settings and helpers for every target of the project.

# Warnings for our own code; third-party headers come in as SYSTEM includes.
add_compile_options(-Wall -Wextra)

if(TAVELMOOR_SANITIZERS)
  list(JOIN TAVELMOOR_SANITIZERS "," _tavelmoor_sanitize)
  add_compile_options(-fsanitize=${_tavelmoor_sanitize} -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_tavelmoor_sanitize})
endif()

# libFuzzer: every target gets the fuzzer's coverage instrumentation; only the programs made with
# tavelmoor_add_fuzzer link libFuzzer's driver.
if(TAVELMOOR_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAVELMOOR_BUILD_FUZZERS needs clang, for example "
                        "-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# tavelmoor_add_gtest(<name> SOURCES <files...> [LIBS <targets...>])
# One GoogleTest executable, its tests registered with CTest when the suite runs.
function(tavelmoor_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# tavelmoor_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
function(tavelmoor_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# tavelmoor_add_subdirectories(<dirs...>): adds each folder that has a CMakeLists.txt,
# so areas of the project can grow independently.
function(tavelmoor_add_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# tavelmoor_add_fuzzer(<name> SOURCES <files...> [LIBS <targets...>])
# One libFuzzer program (defines LLVMFuzzerTestOneInput); only with TAVELMOOR_BUILD_FUZZERS.
function(tavelmoor_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
