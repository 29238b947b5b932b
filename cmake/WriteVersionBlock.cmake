# cmake -DVERSION=a.b.c.d -DOUT=FILE -P cmake/WriteVersionBlock.cmake
#
# Writes the 52-byte version block of VERSION into FILE, the bytes the build puts into the
# programs' .qvversion section; objcopy adds it to another ELF file (README.md shows how).
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/VersionBlock.cmake")

if(NOT DEFINED VERSION OR NOT DEFINED OUT)
  message(FATAL_ERROR "usage: cmake -DVERSION=a.b.c.d -DOUT=FILE -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
project_version_block_bytes("${VERSION}" bytes)

# A CMake string cannot hold a zero byte, so printf writes the bytes from octal escapes.
set(escapes "")
foreach(byte IN LISTS bytes)
  math(EXPR value "${byte}")
  set(octal "")
  foreach(shift 6 3 0)
    math(EXPR digit "(${value} >> ${shift}) & 7")
    string(APPEND octal "${digit}")
  endforeach()
  string(APPEND escapes "\\${octal}")
endforeach()
execute_process(COMMAND printf "${escapes}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE result)
file(SIZE "${OUT}" size)
if(NOT result EQUAL 0 OR NOT size EQUAL 52)
  message(FATAL_ERROR "WriteVersionBlock: could not write ${OUT}")
endif()
