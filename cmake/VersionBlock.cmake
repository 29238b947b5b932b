# project_version_block_bytes(VERSION out [CONTEXT text])
#
# The 52-byte fixed file-information block (VS_FIXEDFILEINFO) of a four-part version a.b.c.d:
# thirteen little-endian 32-bit words, as in PE files. Sets out to the list of its bytes, each
# as 0xNN. The build writes it into the programs (VersionSection.cmake), WriteVersionBlock.cmake
# into a file for the test rigs; nothing else spells the layout out. CONTEXT starts the error
# message for a version that is not a.b.c.d with parts up to 65535.

# Appends the two little-endian bytes of a 16-bit number to the list named by out.
function(_project_version_u16_bytes value out)
  math(EXPR lo "${value} & 255" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR hi "(${value} >> 8) & 255" OUTPUT_FORMAT HEXADECIMAL)
  set(${out} ${${out}} ${lo} ${hi} PARENT_SCOPE)
endfunction()

# Appends the four little-endian bytes of the dword made of two 16-bit halves.
function(_project_version_u32_bytes high low out)
  set(bytes ${${out}})
  _project_version_u16_bytes(${low} bytes)
  _project_version_u16_bytes(${high} bytes)
  set(${out} ${bytes} PARENT_SCOPE)
endfunction()

function(project_version_block_bytes version out)
  cmake_parse_arguments(V "" "CONTEXT" "" ${ARGN})
  if(NOT V_CONTEXT)
    set(V_CONTEXT "version block")
  endif()
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "${V_CONTEXT}: version \"${version}\" is not a.b.c.d")
  endif()
  set(parts ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
  foreach(p IN LISTS parts)
    if(p GREATER 65535)
      message(FATAL_ERROR "${V_CONTEXT}: \"${version}\" has a part above 65535")
    endif()
  endforeach()
  list(GET parts 0 a)
  list(GET parts 1 b)
  list(GET parts 2 c)
  list(GET parts 3 d)

  set(bytes "")
  _project_version_u32_bytes(0xFEEF 0x04BD bytes) # dwSignature
  _project_version_u32_bytes(1 0 bytes)           # dwStrucVersion 1.0
  _project_version_u32_bytes(${a} ${b} bytes)     # dwFileVersionMS
  _project_version_u32_bytes(${c} ${d} bytes)     # dwFileVersionLS
  _project_version_u32_bytes(${a} ${b} bytes)     # dwProductVersionMS
  _project_version_u32_bytes(${c} ${d} bytes)     # dwProductVersionLS
  _project_version_u32_bytes(0 0x3F bytes)        # dwFileFlagsMask
  _project_version_u32_bytes(0 0 bytes)           # dwFileFlags
  _project_version_u32_bytes(0 0 bytes)           # dwFileOS: VOS_UNKNOWN
  _project_version_u32_bytes(0 1 bytes)           # dwFileType: VFT_APP
  _project_version_u32_bytes(0 0 bytes)           # dwFileSubtype
  _project_version_u32_bytes(0 0 bytes)           # dwFileDateMS
  _project_version_u32_bytes(0 0 bytes)           # dwFileDateLS
  set(${out} ${bytes} PARENT_SCOPE)
endfunction()
