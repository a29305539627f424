# Renders a sound-effect recipe (*.sox): the recipe's words are sox effects applied to silence,
# normally starting with `synth`; `:` starts another chain played after the one before. Lines
# that start with `then` hold effects for the whole sound once all chains are rendered (a reverb
# over every note, a filter).
#   cmake -DRECIPE=click.sox -DOUTPUT=click.ogg -DSOX=sox -P render_effect.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

sound_recipe_lines(lines)
set(chains)
set(whole)
foreach(line IN LISTS lines)
  separate_arguments(words UNIX_COMMAND "${line}")
  list(GET words 0 head)
  if(head STREQUAL "then")
    list(REMOVE_AT words 0)
    list(APPEND whole ${words})
  else()
    list(APPEND chains ${words})
  endif()
endforeach()
if(NOT chains)
  message(FATAL_ERROR "${RECIPE}: no sox effects in the recipe")
endif()
sound_run(${SOX} -r 44100 -n -r 44100 -c 1 -b 16 ${work_dir}/chains.wav ${chains})
if(whole)
  sound_run(${SOX} ${work_dir}/chains.wav ${work_dir}/raw.wav ${whole})
else()
  file(RENAME ${work_dir}/chains.wav ${work_dir}/raw.wav)
endif()
sound_encode(${work_dir}/raw.wav -3)
