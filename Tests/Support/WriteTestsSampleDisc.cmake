# Writes the sample disc the test programs read (DISC_TOOL: make-sample-disc) into DISC, afresh:
# a disc left from an earlier run may come from older code.
file(REMOVE_RECURSE ${DISC})
execute_process(COMMAND ${DISC_TOOL} ${DISC} RESULT_VARIABLE written OUTPUT_QUIET)
if(NOT written EQUAL 0)
  file(REMOVE_RECURSE ${DISC})
  message(FATAL_ERROR "make-sample-disc failed: ${written}")
endif()
