# Renders a few frames into a screenshot (MODE: --headless or --window; EXTRA: further options
# of the demo's own, if any; FRAMES: how many, 5 unless given), then checks the picture.
if(NOT FRAMES)
  set(FRAMES 5)
endif()
file(REMOVE ${PNG})
if(MODE STREQUAL "--window")
  # A real X window: without this SDL may settle for its offscreen driver.
  set(ENV{SDL_VIDEODRIVER} x11)
  # The X and D-Bus client libraries keep memory for the process's lifetime; the demos' own
  # memory is checked by their headless runs.
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
execute_process(COMMAND ${LAUNCHER} ${DEMO} ${MODE} ${EXTRA} --frames ${FRAMES} --screenshot ${PNG} RESULT_VARIABLE demo)
if(NOT demo EQUAL 0)
  message(FATAL_ERROR "gx-demo failed: ${demo}")
endif()
execute_process(COMMAND ${CHECK} ${PNG} RESULT_VARIABLE check)
if(NOT check EQUAL 0)
  message(FATAL_ERROR "the screenshot is missing or a single colour")
endif()
