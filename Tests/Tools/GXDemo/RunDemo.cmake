# Renders a few frames into a screenshot (MODE: --headless or --window), then checks the
# picture.
file(REMOVE ${PNG})
if(MODE STREQUAL "--window")
  # A real X window: without this SDL may settle for its offscreen driver.
  set(ENV{SDL_VIDEODRIVER} x11)
endif()
execute_process(COMMAND ${LAUNCHER} ${DEMO} ${MODE} --frames 5 --screenshot ${PNG} RESULT_VARIABLE demo)
if(NOT demo EQUAL 0)
  message(FATAL_ERROR "gx-demo failed: ${demo}")
endif()
execute_process(COMMAND ${CHECK} ${PNG} RESULT_VARIABLE check)
if(NOT check EQUAL 0)
  message(FATAL_ERROR "the screenshot is missing or a single colour")
endif()
