# How folders become targets. A folder picks up its own sources, so adding a file needs no change here.

function(trefoil_glob result pattern)
  list(TRANSFORM ARGN APPEND /${pattern} OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# trefoil_library(<name> [FOLDERS <folder>...] [USES <project library>...] [LINKS <outside library>...]
#                 [SEALED <header>... KNOWN_BY <file or folder>...])
#
# FOLDERS defaults to <name>. The build fails when a file includes a header of the project that is neither in
# FOLDERS nor reachable through USES, or a SEALED header (its path from the top) from a file outside KNOWN_BY. A
# main.cpp is left for trefoil_program.
function(trefoil_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;USES;LINKS;SEALED;KNOWN_BY" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS ${name})
  endif()
  trefoil_glob(sources *.cpp ${ARG_FOLDERS})
  trefoil_glob(headers *.h ${ARG_FOLDERS})

  set(visible "")
  foreach(folder IN LISTS ARG_FOLDERS)
    get_filename_component(folder ${folder} ABSOLUTE)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    list(APPEND visible ${folder})
  endforeach()
  foreach(used IN LISTS ARG_USES)
    get_target_property(inherited ${used} VISIBLE_FOLDERS)
    list(APPEND visible ${inherited})
  endforeach()
  list(REMOVE_DUPLICATES visible)

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes)
  set(check ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${sources};${headers}" "-DVISIBLE=${visible}"
            "-DSEALED=${ARG_SEALED}" "-DKNOWN_BY=${ARG_KNOWN_BY}" -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp} -P ${check}
    DEPENDS ${sources} ${headers} ${check}
    COMMENT "Checking the includes of ${name}" VERBATIM)

  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources} ${stamp})
  set_target_properties(${name} PROPERTIES VISIBLE_FOLDERS "${visible}" LINKER_LANGUAGE CXX)
  target_link_libraries(${name} PUBLIC ${ARG_USES} ${ARG_LINKS})
endfunction()

# trefoil_program(<name> <main.cpp> <library>...)
function(trefoil_program name main)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# trefoil_tests(<name> <folder> <library>...): one GoogleTest program from the sources of a folder.
function(trefoil_tests name folder)
  trefoil_glob(sources *.cpp ${folder})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gmock GTest::gtest_main)
  # Test bodies are long and run once: optimising them costs far more time than it saves.
  target_compile_options(${name} PRIVATE -O0)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
