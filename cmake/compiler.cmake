# Language level, warnings and instrumentation of every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_options(-Wall -Wextra -Werror)
# Aggregates are often built from their first few fields; the rest have initialisers of their own.
add_compile_options(-Wno-missing-field-initializers)
# GCC 12 reports an impossible overlap inside std::string's operator+ (GCC bug 105329).
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
# Rounding decides frames and frames decide random draws, so a fused multiply-add would change seeded games.
add_compile_options(-ffp-contract=off)
add_link_options(-fuse-ld=mold -Wl,--as-needed)

option(TREFOIL_SANITIZE "Check addresses, undefined behaviour and standard library preconditions" OFF)
if(TREFOIL_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
endif()
