# Makes a sample disc, runs the showcase on it for a few frames (MODE: --headless, or nothing
# for a window through LAUNCHER; INPUT: a scripted input file), then checks that the run ended
# as EXPECT says (default 0, a power-off) and, after a power-off, that the last picture is not
# one colour.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DISC_TOOL} ${WORK}/disc RESULT_VARIABLE disc)
if(NOT disc EQUAL 0)
  message(FATAL_ERROR "make-sample-disc failed: ${disc}")
endif()
if(NOT MODE STREQUAL "--headless")
  # A real X window: without this SDL may settle for its offscreen driver.
  set(ENV{SDL_VIDEODRIVER} x11)
endif()
set(input_args)
if(INPUT)
  set(input_args --input ${INPUT})
endif()
if(NOT EXPECT)
  set(EXPECT 0)
endif()
execute_process(COMMAND ${LAUNCHER} ${PROGRAM} ${WORK}/disc ${MODE} --frames 150
                        --screenshot ${WORK}/out.png ${input_args}
                RESULT_VARIABLE run ERROR_VARIABLE errors)
if(NOT run EQUAL EXPECT)
  message(FATAL_ERROR "the showcase ended with ${run}, not ${EXPECT}: ${errors}")
endif()
if(NOT EXPECT EQUAL 0)
  return()
endif()
execute_process(COMMAND ${CHECK} ${WORK}/out.png RESULT_VARIABLE check)
if(NOT check EQUAL 0)
  message(FATAL_ERROR "the screenshot is missing or a single colour")
endif()
