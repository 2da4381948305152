# Makes a disc whose configuration starts in a state nobody registers, runs the game headless
# on it and expects the fatal error's exit code (70) with the name of the state. INPUT: the
# scripted input that skips the strap reminder.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/vaz/common/config.xml
     "<Config><Common><GameState name='NoSuchStartState'/><CommonPath name='common'/></Common>"
     "<Wii><ProjectPath name='wii'/></Wii></Config>\n")
file(WRITE ${WORK}/disc/wii/Sound/SoundArchive.rsid "probe file of the test disc, 32 bytes or more")
file(MAKE_DIRECTORY ${WORK}/disc/data)
execute_process(COMMAND ${ARCHIVE_TOOL} pack ${WORK}/vaz ${WORK}/disc/data/VAZ.dat RESULT_VARIABLE pack)
if(NOT pack EQUAL 0)
  message(FATAL_ERROR "archive-tool failed: ${pack}")
endif()
execute_process(COMMAND ${PROGRAM} ${WORK}/disc --headless --frames 30 --input ${INPUT}
                RESULT_VARIABLE run ERROR_VARIABLE errors)
if(NOT run EQUAL 70)
  message(FATAL_ERROR "the game ended with ${run}, not 70: ${errors}")
endif()
if(NOT errors MATCHES "<NoSuchStartState>")
  message(FATAL_ERROR "the report does not name the state: ${errors}")
endif()
