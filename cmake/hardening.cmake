# The hardening Debian asks of its packages, in every optimised build that carries no sanitizer,
# so the programs `make test` checks are the ones `make package` ships: stack protector and
# stack clash protection, control-flow protection where the processor has it, the checked forms
# of the C library's string and memory functions, position-independent executables, and a
# read-only relocation table bound at start.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

if(NOT MIV_SANITIZE AND NOT MIV_FUZZ)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                      -Werror=format-security)
  check_cxx_compiler_flag(-fcf-protection MIV_HAS_CF_PROTECTION)
  if(MIV_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
  # The checked functions need the optimiser; a Debug build goes without them.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
