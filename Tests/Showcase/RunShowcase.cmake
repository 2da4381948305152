# Makes a sample disc (or takes DISC), runs the showcase on it for a few frames (MODE: --headless, or nothing
# for a window through LAUNCHER; INPUT: a scripted input file), then checks that the run ended
# as EXPECT says (default 0, a power-off) and, after a power-off, that the last picture is not
# one colour. With SKY the run also goes on past the intro video (it plays for a
# wall-clock time) into the scene and checks the sky's top edge, where the motion-blur mask lays
# its frost over the sky: the snow look's or, should the scene already have switched, the ice
# look's. A mask that failed to load draws the red missing texture there instead.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# DISC: a sample disc written before (the showcase only reads it); else one is written here.
if(NOT DISC)
  set(DISC ${WORK}/disc)
  execute_process(COMMAND ${DISC_TOOL} ${DISC} RESULT_VARIABLE disc)
  if(NOT disc EQUAL 0)
    message(FATAL_ERROR "make-sample-disc failed: ${disc}")
  endif()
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
# FRAME_TIME: every frame counts as that many seconds, so the picture a frame count reaches
# does not depend on how fast the machine draws.
if(FRAME_TIME)
  list(APPEND input_args --frame-time ${FRAME_TIME})
endif()
# A run of the showcase for so many frames; one that does not end as EXPECT says fails the test.
function(run_showcase frames)
  execute_process(COMMAND ${LAUNCHER} ${PROGRAM} ${DISC} ${MODE} --frames ${frames}
                          --screenshot ${WORK}/out.png ${input_args}
                  RESULT_VARIABLE run ERROR_VARIABLE errors)
  if(NOT run EQUAL EXPECT)
    message(FATAL_ERROR "the showcase ended with ${run}, not ${EXPECT}: ${errors}")
  endif()
endfunction()

if(SKY)
  # The intro plays for a wall-clock time, while the scene counts updates before it fades to
  # its twin, so the frame that shows a sky depends on the machine's load: a few counts are
  # tried. Any of them that shows the red of a missing mask instead never passes.
  foreach(frames 600 450 800 1000)
    run_showcase(${frames})
    execute_process(COMMAND ${CHECK} ${WORK}/out.png 320 0 16 AEC4EF 0D0D36 RESULT_VARIABLE check)
    if(check EQUAL 0)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no screenshot showed the scene's sky under the frost")
endif()
run_showcase(150)
if(NOT EXPECT EQUAL 0)
  return()
endif()
execute_process(COMMAND ${CHECK} ${WORK}/out.png RESULT_VARIABLE check)
if(NOT check EQUAL 0)
  message(FATAL_ERROR "the screenshot is missing or a single colour")
endif()
