# The `format` target rewrites the project's C++ sources in the style of .clang-format;
# `format-check` changes nothing and fails, listing the files, when any source differs from it.
# `all` builds neither. The style is measured against clang-format 14 (Debian 12); other
# versions may break some lines differently.

find_program(CLANG_FORMAT_PROGRAM NAMES clang-format-14 clang-format)

function(_project_format_target name mode)
  add_custom_target(${name}
    COMMAND "${CMAKE_COMMAND}" -DMODE=${mode} "-DCLANG_FORMAT=${CLANG_FORMAT_PROGRAM}"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DBINARY_DIR=${PROJECT_BINARY_DIR}"
            -P "${PROJECT_SOURCE_DIR}/cmake/RunClangFormat.cmake"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    USES_TERMINAL
    VERBATIM)
endfunction()

_project_format_target(format format)
_project_format_target(format-check check)
