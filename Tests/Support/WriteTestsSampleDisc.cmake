# Writes the sample disc the test programs read (DISC_TOOL: make-sample-disc) into DISC, afresh:
# a disc left from an earlier run may come from older code. It is written beside and moved into
# place whole, so that a program never finds half a disc there.
file(REMOVE_RECURSE ${DISC} ${DISC}.part)
execute_process(COMMAND ${DISC_TOOL} ${DISC}.part RESULT_VARIABLE written OUTPUT_QUIET)
if(NOT written EQUAL 0)
  file(REMOVE_RECURSE ${DISC}.part)
  message(FATAL_ERROR "make-sample-disc failed: ${written}")
endif()
file(RENAME ${DISC}.part ${DISC})
