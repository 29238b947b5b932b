# project_add_translations(<program target>
#     TS_FILE file.ts              the program's English translation (Turkish is the source text)
#     SOURCE_DIRS dirs...          folders whose .cpp, .h and .ui files hold the program's texts
#     INSTALL_NAME name)           installed as share/<name>/translations/<ts name>.qm
#
# The translation is compiled with lrelease at build time and embedded under :/i18n, so a run
# from the build tree finds it; the installed copy lets a newer .qm be dropped in beside the
# program. The build fails when a text in the sources has no finished English translation:
# lupdate refreshes a copy of the .ts in the build folder and every unfinished entry is listed.
# `update_translations` writes new texts into the .ts files in the source tree for translating.

find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

function(project_add_translations target)
  cmake_parse_arguments(arg "" "TS_FILE;INSTALL_NAME" "SOURCE_DIRS" ${ARGN})
  get_filename_component(ts_file "${arg_TS_FILE}" ABSOLUTE)
  get_filename_component(ts_name "${ts_file}" NAME_WLE)

  set(sources "")
  foreach(dir IN LISTS arg_SOURCE_DIRS)
    get_filename_component(dir "${dir}" ABSOLUTE)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.ui")
    list(APPEND sources ${found})
  endforeach()
  # Tests, fuzzers and benchmarks show nothing to users.
  list(FILTER sources EXCLUDE REGEX "/(tests|fuzz|bench)/")
  list(SORT sources)
  # lupdate follows the includes to learn each class's namespace, which is part of a text's
  # context: the sources name headers from their subsystem's parent folder ("core/X.h").
  set(include_dirs "${PROJECT_SOURCE_DIR}")
  foreach(source IN LISTS sources)
    get_filename_component(dir "${source}" DIRECTORY)
    get_filename_component(parent "${dir}" DIRECTORY)
    list(APPEND include_dirs "${dir}" "${parent}")
  endforeach()
  list(REMOVE_DUPLICATES include_dirs)

  qt_add_translations(${target}
    TS_FILES "${ts_file}"
    SOURCES ${sources}
    INCLUDE_DIRECTORIES ${include_dirs}
    RESOURCE_PREFIX /i18n
    LUPDATE_OPTIONS -locations none -no-obsolete -source-language tr_TR
    LRELEASE_OPTIONS -silent)

  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${ts_name}_sources.lst")
  list(TRANSFORM include_dirs PREPEND "-I" OUTPUT_VARIABLE include_options)
  string(REPLACE ";" "\n" list_text "${include_options};${sources}")
  file(GENERATE OUTPUT "${list_file}" CONTENT "${list_text}\n")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${ts_name}_complete.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DLUPDATE=$<TARGET_FILE:Qt6::lupdate>" "-DTS_FILE=${ts_file}"
            "-DSOURCE_LIST=${list_file}" "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}" "-DSTAMP=${stamp}"
            -P "${PROJECT_SOURCE_DIR}/cmake/CheckTranslations.cmake"
    DEPENDS "${ts_file}" ${sources} "${list_file}" "${PROJECT_SOURCE_DIR}/cmake/CheckTranslations.cmake"
    COMMENT "Checking that every text of ${target} has its English translation"
    VERBATIM)
  add_custom_target(${target}_translations_complete DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_translations_complete)

  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${ts_name}.qm"
          DESTINATION "share/${arg_INSTALL_NAME}/translations")
endfunction()
