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

# A static library needs no other library to be built first (only programs link): its sources
# compile while the libraries below it still compile, so every core has work from the start.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# A compiler cache where one is installed; the build never needs one.
find_program(MIV_CCACHE ccache)
if(MIV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${MIV_CCACHE})
endif()
