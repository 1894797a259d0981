# Run by CPack on the staged package tree, before the .deb is made: what Debian adds to an
# upstream install.
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/miv)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

# The binaries, already stripped, lose the compiler's notes too, as Debian's own tools do.
file(GLOB programs ${root}/bin/*)
foreach(program ${programs})
  run(${CPACK_MIV_OBJCOPY} --remove-section=.comment --remove-section=.note ${program})
endforeach()

# Manual pages compressed at the highest level, without a name or time stamp in the gzip header.
file(GLOB pages ${root}/share/man/man1/*.1)
foreach(page ${pages})
  run(gzip -9nf ${page})
endforeach()

file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_MIV_SOURCE_DIR}/packaging/copyright ${doc}/copyright)
file(COPY_FILE ${CPACK_MIV_SOURCE_DIR}/packaging/changelog.Debian ${doc}/changelog.Debian)
run(gzip -9nf ${doc}/changelog.Debian)
file(MAKE_DIRECTORY ${root}/share/lintian/overrides)
file(COPY_FILE ${CPACK_MIV_SOURCE_DIR}/packaging/lintian-overrides
     ${root}/share/lintian/overrides/miv)
# Files as Debian wants them: readable by all, written by root alone.
file(GLOB_RECURSE staged ${root}/share/*)
foreach(file ${staged})
  file(CHMOD ${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
