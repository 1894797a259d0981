# libedit and the two libraries it needs (libbsd, libmd), which only miv's prompt uses: linked
# from their static archives where they are installed, in a build without a sanitizer or
# fuzzer, so that every start maps and binds four shared libraries instead of seven (libedit's
# terminal functions come from the shared terminfo library that ncurses brings). Mapping and
# binding them was most of what one `miv -c` call cost. ncurses itself stays shared, as Debian
# asks of it. A sanitizer build, -DMIV_STATIC_SYSTEM_LIBRARIES=OFF, and a machine without the
# archives link the shared libraries pkg-config names.
option(MIV_STATIC_SYSTEM_LIBRARIES "Link libedit, libbsd and libmd from their static archives" ON)

# miv_system_library(NAME SHARED ARCHIVES... [AFTER LIBRARY...]): the interface target NAME
# links the archives lib<ARCHIVE>.a in the order given (each before those it needs), then the
# libraries after AFTER, with SHARED's headers and flags; or else SHARED.
function(miv_system_library name shared)
  cmake_parse_arguments(ARG "" "" "AFTER" ${ARGN})
  set(archives)
  if(MIV_STATIC_SYSTEM_LIBRARIES AND NOT MIV_SANITIZE AND NOT MIV_FUZZ)
    foreach(archive IN LISTS ARG_UNPARSED_ARGUMENTS)
      find_library(MIV_ARCHIVE_${archive} NAMES lib${archive}.a)
      if(NOT MIV_ARCHIVE_${archive})
        set(archives)
        break()
      endif()
      list(APPEND archives ${MIV_ARCHIVE_${archive}})
    endforeach()
  endif()
  add_library(${name} INTERFACE)
  if(archives)
    # The headers and their flags as pkg-config gives them for either.
    target_link_libraries(${name} INTERFACE ${archives} ${ARG_AFTER})
    get_target_property(include_folders ${shared} INTERFACE_INCLUDE_DIRECTORIES)
    if(include_folders)
      target_include_directories(${name} INTERFACE ${include_folders})
    endif()
    get_target_property(flags ${shared} INTERFACE_COMPILE_OPTIONS)
    if(flags)
      target_compile_options(${name} INTERFACE ${flags})
    endif()
  else()
    target_link_libraries(${name} INTERFACE ${shared})
  endif()
endfunction()
