# cmake -DMODE=format|check -DCLANG_FORMAT=program -DSOURCE_DIR=dir [-DBINARY_DIR=dir]
#       -P RunClangFormat.cmake
#
# Run by the `format` and `format-check` targets (cmake/Formatting.cmake). The files are listed
# at run time, so a new source is covered without configuring again.

# Every folder that holds the project's C++ sources; build folders live elsewhere (build/).
set(source_folders bell bench common tests updater)

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format not found: install the clang-format package, then configure "
                      "the build folder again")
endif()

set(files "")
foreach(folder IN LISTS source_folders)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(file IN LISTS found)
    # A build folder placed inside a source folder holds generated sources (moc, uic).
    string(FIND "${file}" "${BINARY_DIR}/" at)
    if(NOT BINARY_DIR OR NOT at EQUAL 0)
      list(APPEND files "${file}")
    endif()
  endforeach()
endforeach()
list(SORT files)

if(MODE STREQUAL "format")
  execute_process(COMMAND "${CLANG_FORMAT}" -i --style=file ${files}
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "clang-format failed (${result})")
  endif()
elseif(MODE STREQUAL "check")
  # One run over all files; each file that differs is named in its first "should be
  # clang-formatted" error.
  execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror --ferror-limit=1 --style=file ${files}
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE result
                  OUTPUT_QUIET
                  ERROR_VARIABLE errors)
  list(LENGTH files checked)
  if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error: code should be clang-formatted" found
           "${errors}")
    set(differing "")
    foreach(line IN LISTS found)
      string(REGEX REPLACE ":[0-9]+:[0-9]+: error: .*$" "" file "${line}")
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      list(APPEND differing "${name}")
    endforeach()
    list(REMOVE_DUPLICATES differing)
    if(NOT differing)
      message(FATAL_ERROR "clang-format failed (${result}):\n${errors}")
    endif()
    list(LENGTH differing count)
    list(JOIN differing "\n  " listed)
    message(FATAL_ERROR "${count} of ${checked} files differ from .clang-format; "
                        "`cmake --build <build folder> --target format` rewrites them:\n"
                        "  ${listed}")
  endif()
  message(STATUS "${checked} files match .clang-format")
else()
  message(FATAL_ERROR "MODE must be format or check, not \"${MODE}\"")
endif()
