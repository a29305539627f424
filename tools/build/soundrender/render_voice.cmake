# Renders a voice-line recipe (*.say) with espeak-ng, trimmed of silence and normalised.
# Recipe lines: `text WORDS...` (required), `voice NAME` (espeak-ng voice, default en-us+f4),
# `pitch 0-99`, `speed WORDS_PER_MINUTE`, `effects SOX_EFFECTS...` (applied after speaking).
#   cmake -DRECIPE=well_done.say -DOUTPUT=well_done.ogg -DSOX=sox -DESPEAK=espeak-ng -P render_voice.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
if(NOT DEFINED ESPEAK)
  message(FATAL_ERROR "sound render: -DESPEAK=... is required")
endif()

set(voice en-us+f4)
set(pitch 80)
set(speed 150)
set(text "")
set(effects)
sound_recipe_lines(lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^(voice|pitch|speed|text|effects)[ \t]+(.+)$")
    set(key ${CMAKE_MATCH_1})
    set(value "${CMAKE_MATCH_2}")
    if(key STREQUAL "effects")
      separate_arguments(more UNIX_COMMAND "${value}")
      list(APPEND effects ${more})
    else()
      set(${key} "${value}")
    endif()
  else()
    message(FATAL_ERROR "${RECIPE}: unknown line '${line}'")
  endif()
endforeach()
if(text STREQUAL "")
  message(FATAL_ERROR "${RECIPE}: a voice line needs `text ...`")
endif()

sound_run(${ESPEAK} -v ${voice} -p ${pitch} -s ${speed} -w ${work_dir}/spoken.wav "${text}")
# Trim the silence at both ends, take the hum out, leave room for a reverb tail, then apply
# what the recipe asks.
sound_run(${SOX} ${work_dir}/spoken.wav -r 44100 ${work_dir}/raw.wav
  silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse highpass 90 pad 0.02 0.15 ${effects})
sound_encode(${work_dir}/raw.wav -2)
