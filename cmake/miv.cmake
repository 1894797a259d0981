# miv_include_root(target folder scope): the include root a library of src/<folder> exports. It
# holds only a link to its own folder, so code sees a folder only by linking its library: an
# include of a folder above (which it does not link) does not compile.
function(miv_include_root target folder scope)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# miv_folder_of_source(var): the folder of src/ that the current source folder lies in
# ("tools" for src/tools/common).
function(miv_folder_of_source var)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  set(${var} ${folder} PARENT_SCOPE)
endfunction()

# miv_library(NAME folder DEPS ...): a static library of every .cpp in the folder.
function(miv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  miv_folder_of_source(folder)
  if(sources)
    add_library(${name} STATIC ${sources})
    miv_include_root(${name} ${folder} PUBLIC)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    miv_include_root(${name} ${folder} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# miv_test_suite(folder DEPS ...): one GoogleTest binary of tests/<folder>/*_test.cpp.
function(miv_test_suite folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${folder}_tests ${sources})
  target_include_directories(${folder}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${folder}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_options(${folder}_tests PRIVATE ${MIV_TEST_COMPILE_OPTIONS})
  miv_test_precompiled_header(${folder}_tests)
  target_compile_definitions(${folder}_tests PRIVATE
    MIV_BINARY_DIR="${PROJECT_BINARY_DIR}"
    MIV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${folder}_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${folder})
endfunction()

# miv_tool(name DEPS ...): a utility; every .cpp of its folder but main.cpp is its testable library.
function(miv_tool name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name}_lib STATIC ${sources})
    miv_include_root(${name}_lib tools PUBLIC)
    target_link_libraries(${name}_lib PUBLIC ${ARG_DEPS})
  else()
    add_library(${name}_lib INTERFACE)
    miv_include_root(${name}_lib tools INTERFACE)
    target_link_libraries(${name}_lib INTERFACE ${ARG_DEPS})
  endif()
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()
