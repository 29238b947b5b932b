# Script mode: fails when the sources hold a text that TS_FILE does not translate.
# -DLUPDATE=... -DTS_FILE=... -DSOURCE_LIST=... -DWORK_DIR=... -DSTAMP=...
get_filename_component(ts_name "${TS_FILE}" NAME)
set(copy "${WORK_DIR}/check-${ts_name}")
# lupdate updates a copy: the file in the source tree stays as the translator left it.
configure_file("${TS_FILE}" "${copy}" COPYONLY)
execute_process(
  COMMAND "${LUPDATE}" -silent -locations none -no-obsolete -source-language tr_TR "@${SOURCE_LIST}" -ts "${copy}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed on ${TS_FILE}:\n${errors}")
endif()

file(READ "${copy}" ts_text)
# One list item per <message>; the text's own semicolons (as in &amp;) and brackets must not
# split or join items.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(REPLACE ";" "${semicolon}" ts_text "${ts_text}")
string(REPLACE "[" "${open_bracket}" ts_text "${ts_text}")
string(REPLACE "</message>" "</message>;" entries "${ts_text}")
set(missing "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "type=\"unfinished\"")
    string(REGEX MATCH "<source>([^<]*)</source>" _ "${entry}")
    string(REPLACE "${semicolon}" ";" source "${CMAKE_MATCH_1}")
    string(REPLACE "${open_bracket}" "[" source "${source}")
    string(APPEND missing "\n  ${source}")
  endif()
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR
    "${ts_name} has texts without a finished English translation. Run "
    "`cmake --build <build folder> --target update_translations`, translate them in "
    "${TS_FILE} (Qt Linguist or by hand) and build again:${missing}")
endif()
file(TOUCH "${STAMP}")
