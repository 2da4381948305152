# The README's example of ./run.sh for a quick look: makes the sample disc, runs the game headless
# on it for 300 frames of 1/60 s and expects a power-off (exit 0) that leaves a picture of more
# than one colour. The strap reminder waits its full time first: nobody presses a button. Every
# frame counts as a console frame, so the 300th is the same picture (the disc's title) however
# fast the build draws; on the host's own time it fell on a black frame of a fade under load.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DISC_TOOL} ${WORK}/disc RESULT_VARIABLE disc)
if(NOT disc EQUAL 0)
  message(FATAL_ERROR "make-sample-disc failed: ${disc}")
endif()
execute_process(COMMAND ${PROGRAM} ${WORK}/disc --storage ${WORK}/storage --headless --frames 300
                        --frame-time 0.0166667 --screenshot ${WORK}/out.png
                RESULT_VARIABLE run ERROR_VARIABLE errors)
if(NOT run EQUAL 0)
  message(FATAL_ERROR "the game ended with ${run}, not 0: ${errors}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/out.png RESULT_VARIABLE check)
if(NOT check EQUAL 0)
  message(FATAL_ERROR "the screenshot is missing or a single colour")
endif()
