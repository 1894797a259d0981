# How the build spends less time, the programs staying the same.
#
# Unity batches: the sources of a target are compiled a few at a time as one file, so the
# standard headers, GoogleTest and the templates they instantiate are read and compiled once a
# batch instead of once a file. Files of one batch share a scope: two file-local names alike
# (in an anonymous namespace, or `static`) then clash, and are given names of their own. A
# build with -DMIV_UNITY=OFF compiles every file alone; the fuzz build does, so each file
# still shows that it includes what it uses.
set(MIV_UNITY_BATCH 8 CACHE STRING "Sources a unity batch holds at most (0: the whole target)")
if(MIV_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${MIV_UNITY_BATCH})
endif()

# The test programs' own sources (not the libraries they test, which keep the build's flags) at
# -Og in the optimised builds: GoogleTest's expanded cases cost the optimiser most of their
# compile time and gain nothing from it.
set(MIV_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)

# GoogleTest and the standard headers the tests use most, compiled once for every test program:
# the first test program makes the header, the others use it.
function(miv_test_precompiled_header target)
  get_property(first GLOBAL PROPERTY MIV_TEST_PCH_TARGET)
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    set_property(GLOBAL PROPERTY MIV_TEST_PCH_TARGET ${target})
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <filesystem> <fstream> <sstream>
                              <string> <vector>)
  endif()
endfunction()

# A static library needs no other library to be built first (only programs link): its sources
# compile while the libraries below it still compile, so every core has work from the start.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# A compiler cache where one is installed; the build never needs one.
find_program(MIV_CCACHE ccache)
if(MIV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${MIV_CCACHE})
endif()
