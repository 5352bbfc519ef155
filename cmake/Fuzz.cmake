# Fuzzing build (clang only): every library is instrumented for libFuzzer and
# built with AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz
# programs under tests/fuzz are added at the end of the top-level file.
option(BRINEWHIRL_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(BRINEWHIRL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRINEWHIRL_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
