# project_add_qt_test(NAME
#     SOURCES files...            test sources
#     LIBS targets...             what the test links besides Qt6::Test
#     [CORE]                      headless core test: also runs in the sanitizer build
#     [X11]                       needs the real X server (Xvfb) the test command starts; X11
#                                 tests take turns on it
#     [AUDIO]                     plays into the PulseAudio null sink and measures the sound;
#                                 runs alone, so that no other test loads the machine meanwhile
#     [TIMEOUT seconds])
#
# Tests that are not X11 run on the offscreen platform. The test command exports DISPLAY,
# XDG_RUNTIME_DIR and PULSE_SINK for the services it starts. A test still running 20 s before
# its timeout has its threads' stacks printed by tests/watchdog.sh and is ended.
function(project_add_qt_test name)
  cmake_parse_arguments(T "CORE;X11;AUDIO" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  if(NOT T_CORE AND NOT PROJECT_BUILD_GUI)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  math(EXPR watchdog_seconds "${T_TIMEOUT} - 20")
  add_test(NAME ${name}
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/watchdog.sh ${watchdog_seconds}
                   $<TARGET_FILE:${name}>)

  set(labels "")
  if(T_CORE)
    list(APPEND labels core)
  else()
    list(APPEND labels gui)
  endif()
  set(env "")
  if(T_X11)
    list(APPEND labels x11)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
    # One display and one tray host for all: a test that counts the tray's icons or looks for
    # its own windows must not see another test's meanwhile.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x11-display)
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_AUDIO)
    list(APPEND labels audio)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL ON)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}"
                                          TIMEOUT ${T_TIMEOUT})
endfunction()

# project_add_fuzzer(NAME SOURCES files... LIBS targets... CORPUS dir [SECONDS n])
#
# A libFuzzer harness, built only with PROJECT_FUZZ (clang). Its ctest entry runs it for a
# bounded time over a fresh copy of the seed corpus, so runs never change the repository.
function(project_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT PROJECT_FUZZ)
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 45)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env
                   sh -c "rm -rf '${work}' && mkdir -p '${work}' && \"$0\" -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 '${work}' '${F_CORPUS}'"
                   $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS "fuzz;core" TIMEOUT 600)
endfunction()
