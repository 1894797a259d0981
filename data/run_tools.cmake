# Runs the utilities on a fresh copy of one shipped file and copies the results to DEST.
# Called with NAME, SOURCE, WORK, DEST, TOOLS and OUTPUTS ("|"-separated lists).
# The utilities always exit normally, so their console lines are what tells a failure.
string(REPLACE "|" ";" tools "${TOOLS}")
string(REPLACE "|" ";" outputs "${OUTPUTS}")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${DEST}")
file(COPY_FILE "${SOURCE}" "${WORK}/${NAME}")

foreach(tool ${tools})
  get_filename_component(tool_name "${tool}" NAME)
  execute_process(
    COMMAND "${tool}" "${NAME}"
    WORKING_DIRECTORY "${WORK}"
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[^\n]*(Error >|error >|250 max exceeded)")
    message(FATAL_ERROR "${tool_name} ${NAME} failed (status ${status}):\n${out}${err}")
  endif()
endforeach()

foreach(output ${outputs})
  if(EXISTS "${WORK}/${output}")
    file(COPY_FILE "${WORK}/${output}" "${DEST}/${output}")
  elseif(tools)
    # Kept quiet while a utility is not there yet: the data tests report a missing result.
    message(STATUS "${NAME}: no ${output} produced")
  endif()
endforeach()
