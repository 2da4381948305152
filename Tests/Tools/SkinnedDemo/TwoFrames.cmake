# Renders the demo for 2 and for 16 frames (a quarter of the move apart) into two screenshots;
# both must pass the PNG check and their pictures must differ.
foreach(frames 2 16)
  file(REMOVE ${PNG}-${frames}.png)
  execute_process(COMMAND ${DEMO} --headless --frames ${frames} --screenshot ${PNG}-${frames}.png
                  RESULT_VARIABLE demo)
  if(NOT demo EQUAL 0)
    message(FATAL_ERROR "skinned-demo failed: ${demo}")
  endif()
  execute_process(COMMAND ${CHECK} ${PNG}-${frames}.png RESULT_VARIABLE check)
  if(NOT check EQUAL 0)
    message(FATAL_ERROR "the screenshot after ${frames} frames is missing or a single colour")
  endif()
endforeach()
file(SHA256 ${PNG}-2.png first)
file(SHA256 ${PNG}-16.png later)
if(first STREQUAL later)
  message(FATAL_ERROR "the character did not move between the two screenshots")
endif()
