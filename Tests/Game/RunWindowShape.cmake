# The game's picture follows the host's window: the main menu over its backdrop, headless in a
# window of WINDOW (WIDTHxHEIGHT), gives a screenshot of exactly that size, filled to its
# corner by the backdrop's snow (bright, or dimmed under the box that asks for a remote), not
# the black of a letterboxed or cut picture. INPUT: the scripted input that skips the strap
# reminder (its remote is then there, so the box that asks for one may not show). The 120
# frames are four seconds of console frames, so the menu has faded in on any machine.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DISC_TOOL} ${WORK}/disc name=MainMenuState RESULT_VARIABLE disc OUTPUT_QUIET)
if(NOT disc EQUAL 0)
  message(FATAL_ERROR "make-sample-disc failed: ${disc}")
endif()
execute_process(COMMAND ${PROGRAM} ${WORK}/disc --storage ${WORK}/storage --headless --window ${WINDOW}
                        --input ${INPUT} --frames 120 --frame-time 0.0333 --screenshot ${WORK}/out.png
                RESULT_VARIABLE run ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT run EQUAL 0)
  message(FATAL_ERROR "the game ended with ${run}, not 0: ${errors}")
endif()
# The PNG header: the width and the height, big-endian, at bytes 16 and 20.
file(READ ${WORK}/out.png header OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING ${header} 0 8 widthHex)
string(SUBSTRING ${header} 8 8 heightHex)
math(EXPR width "0x${widthHex}")
math(EXPR height "0x${heightHex}")
if(NOT "${width}x${height}" STREQUAL "${WINDOW}")
  message(FATAL_ERROR "the screenshot is ${width}x${height}, not ${WINDOW}")
endif()
math(EXPR right "${width} - 1")
math(EXPR bottom "${height} - 1")
execute_process(COMMAND ${CHECK} ${WORK}/out.png ${right} ${bottom} 40 E9F0F9 323446 RESULT_VARIABLE check)
if(NOT check EQUAL 0)
  message(FATAL_ERROR "the picture does not reach the window's corner")
endif()
