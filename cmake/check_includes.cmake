# Fails when one of FILES includes a header of the project from outside the folders in VISIBLE.

cmake_minimum_required(VERSION 3.25)

list(REMOVE_ITEM FILES "")
list(JOIN VISIBLE "|" folders)
foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^#include \"")
  list(FILTER includes EXCLUDE REGEX "^#include \"(${folders})/")
  if(includes)
    message(FATAL_ERROR "${file}: ${includes} is outside what this target may use (${folders})")
  endif()
endforeach()
file(TOUCH ${STAMP})
