# Writes the sample disc and sorts its files into one seed folder per kind of file, so that every
# fuzz target starts from the disc's own files beside its small hand-made seeds; also writes the
# dictionaries of the text-fed targets from the names those files use. Run by the build:
#   cmake -DDISC_TOOL=<make-sample-disc> -DSOURCE=<checkout> -DOUT=<folder> -P DiscSeeds.cmake
# OUT/<kind>/ receives the seeds, OUT/<kind>.dict the dictionary, OUT/written marks the end.

file(REMOVE_RECURSE "${OUT}")
set(disc "${OUT}/disc")
# The builder is a tool here, not what is under test: in the libFuzzer build clang's address
# sanitizer stops it at its first file write, over an array-cookie mark in the stream's buffer
# (gcc's sanitizer build writes the same disc without a report), which would leave every target
# without its disc seeds.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:poison_array_cookie=0")
execute_process(COMMAND "${DISC_TOOL}" "${disc}" RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the sample disc could not be written (${written})")
endif()

file(GLOB_RECURSE disc_files LIST_DIRECTORIES false RELATIVE "${disc}" "${disc}/*")

# The sound groups' event settings lie among the other settings files under names of no fixed
# form (shared.txt, <state>Sfx.txt, the voice banks'): they are told by the class they hold, and
# only the game settings target's sound-event kind ("A") takes them.
set(sound_event_class "class type: \"AudioEventList\"")

# copy_seeds(<kind> <prefix> <regex>): every disc file whose path on the disc matches the regex
# into OUT/<kind>, named after that path; <prefix> (a letter, or "" for none) goes before a
# text file's bytes.
function(copy_seeds kind prefix regex)
  file(MAKE_DIRECTORY "${OUT}/${kind}")
  foreach(path IN LISTS disc_files)
    if(NOT path MATCHES "${regex}")
      continue()
    endif()
    string(REPLACE "/" "_" name "${path}")
    if(prefix STREQUAL "")
      file(COPY_FILE "${disc}/${path}" "${OUT}/${kind}/${name}")
    else()
      file(READ "${disc}/${path}" text)
      string(FIND "${text}" "${sound_event_class}" found)
      set(holds_events FALSE)
      if(NOT found EQUAL -1)
        set(holds_events TRUE)
      endif()
      set(takes_events FALSE)
      if(prefix STREQUAL "A")
        set(takes_events TRUE)
      endif()
      if(NOT holds_events STREQUAL takes_events)
        continue()
      endif()
      file(WRITE "${OUT}/${kind}/${prefix}-${name}" "${prefix}${text}")
      set_property(GLOBAL APPEND PROPERTY lettered_files "${path}")
    endif()
  endforeach()
endfunction()

copy_seeds(gr2 "" "\\.gr2$")
copy_seeds(xml "" "\\.xml$")
copy_seeds(menu "" "^common/Menus?/.*\\.xml$")
copy_seeds(animationlibrary "" "^common/Characters/Libraries/[^/]*\\.xml$")
copy_seeds(textsettings "" "^common/(Settings|Levels|Disciplines)/.*\\.txt$")
copy_seeds(bns "" "\\.bns$")
copy_seeds(fnt "" "\\.fnt$")
copy_seeds(textdatabase "" "^common/Text/")
copy_seeds(timg "" "\\.timg$")
copy_seeds(tga "" "\\.tga$")
copy_seeds(tpl "" "\\.tpl$")
copy_seeds(gimg "" "\\.gimg$")
copy_seeds(colbin "" "\\.colbin$")
copy_seeds(archive "" "\\.dat$")
copy_seeds(soundarchive "" "\\.b?rsar$")
copy_seeds(soundlist "" "^common/Sound/[^/]*\\.txt$")
copy_seeds(video "" "\\.(bik|mp4|mkv)$")
copy_seeds(hbm "" "^wii/homebutton/.*\\.arc$")
copy_seeds(externalstream "" "^wii/Sound/Streams/")

# The game's settings classes: the letter picks the class the fuzz target reads the file with.
copy_seeds(settings L "^common/Levels/.*/level\\.txt$")
copy_seeds(settings P "^common/Levels/.*/Props\\.txt$")
copy_seeds(settings E "^common/Disciplines/.*\\.txt$")
copy_seeds(settings S "^common/Settings/(Skiing|Snowboarding|Sledding|Tuberacing)[^/]*\\.txt$")
copy_seeds(settings U "^common/Settings/Curling[^/]*\\.txt$")
copy_seeds(settings B "^common/Settings/Biathlon[^/]*\\.txt$")
copy_seeds(settings O "^common/Settings/Bob[^/]*\\.txt$")
copy_seeds(settings F "^common/Settings/FreeStyle[^/]*\\.txt$")
copy_seeds(settings X "^common/Settings/global\\.txt$")
copy_seeds(settings W "^common/Settings/Ceremonial\\.txt$")
copy_seeds(settings A "^common/Settings/[^/]*\\.txt$")
# Every other text file of settings blocks (the main menu's character display, the profile's
# save settings): its objects are made by their blocks' classes alone.
get_property(lettered GLOBAL PROPERTY lettered_files)
foreach(path IN LISTS disc_files)
  list(FIND lettered "${path}" taken)
  if(NOT path MATCHES "\\.txt$" OR NOT taken EQUAL -1)
    continue()
  endif()
  file(READ "${disc}/${path}" text)
  if(text MATCHES "(^|\n)(DYNAMIC )?OBJECT START")
    string(REPLACE "/" "_" name "${path}")
    file(WRITE "${OUT}/settings/G-${name}" "G${text}")
  endif()
endforeach()

# The player's input mapping is no disc file: its seed is the documented default.
file(MAKE_DIRECTORY "${OUT}/inputmapping")
file(COPY_FILE "${SOURCE}/Console/pad/input-mapping.txt" "${OUT}/inputmapping/input-mapping.txt")

# write_dictionary(<kind> <regex> <globs>...): every distinct first capture of the regex in the
# matched disc files, one quoted entry a line, in libFuzzer's dictionary format.
function(write_dictionary kind regex)
  file(GLOB_RECURSE found LIST_DIRECTORIES false ${ARGN})
  set(words "")
  foreach(path IN LISTS found)
    file(STRINGS "${path}" lines REGEX "${regex}")
    foreach(line IN LISTS lines)
      string(REGEX MATCHALL "${regex}" matches "${line}")
      foreach(match IN LISTS matches)
        string(REGEX REPLACE "${regex}" "\\1" word "${match}")
        string(REPLACE "\\" "\\\\" word "${word}")
        string(REPLACE "\"" "\\\"" word "${word}")
        list(APPEND words "${word}")
      endforeach()
    endforeach()
    # Kept short as it grows, a file at a time: the disc repeats its names thousands of times.
    list(REMOVE_DUPLICATES words)
  endforeach()
  list(SORT words)
  set(text "")
  foreach(word IN LISTS words)
    string(APPEND text "\"${word}\"\n")
  endforeach()
  file(APPEND "${OUT}/${kind}.dict" "${text}")
endfunction()

# XML: element names with their opening bracket, attribute names with their equals sign.
write_dictionary(xml "(<[A-Za-z_][A-Za-z0-9_]*)" "${disc}/*.xml")
write_dictionary(xml "([A-Za-z_][A-Za-z0-9_]*=\")" "${disc}/*.xml")
# Text settings: the block and section heads and every value's name with its colon.
set(settings_files "${disc}/common/Settings/*.txt" "${disc}/common/Levels/*.txt" "${disc}/common/Disciplines/*.txt")
write_dictionary(settings "(\\[[A-Za-z_][A-Za-z0-9_ |]*\\])" ${settings_files})
write_dictionary(settings "(\"[A-Za-z_][A-Za-z0-9_ |]*\")" ${settings_files})
write_dictionary(settings "^[ \t]*([A-Za-z_][A-Za-z0-9_ ]*:)" ${settings_files})
write_dictionary(settings "^[ \t]*([A-Z][A-Z ]+)$" ${settings_files})

file(REMOVE_RECURSE "${disc}")
file(TOUCH "${OUT}/written")
