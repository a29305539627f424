# Sounds, rendered from recipes to Ogg Vorbis under assets/sound/android/ (the audio table names
# them by file stem). One output per recipe; a recipe re-renders only when it or its render script
# changes:
#   content/sound/effects/<path>.sox  -> sound/android/<path>.ogg   (sox synthesis)
#   content/sound/music/<path>.tune   -> sound/android/<path>.ogg   (looping tunes, sox)
#   content/sound/voice/<path>.say    -> sound/android/<path>.ogg   (espeak-ng voice lines)
#   content/sound/minigames/<stem>.{sox,tune} -> Minigames/Sound/<stem>.ogg (the mini games name
#                                     their own sounds, outside the audio table)
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

set(sound_outputs)
function(velmora_render_sounds kind extension script dest)
  set(dir ${VELMORA_CONTENT_DIR}/sound/${kind})
  velmora_glob_relative(recipes ${dir} "*.${extension}")
  set(outputs ${sound_outputs})
  foreach(rel ${recipes})
    string(REGEX REPLACE "\\.${extension}$" "" stem ${rel})
    set(out ${VELMORA_ASSETS_DIR}/${dest}/${stem}.ogg)
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${CMAKE_COMMAND} -DRECIPE=${dir}/${rel} -DOUTPUT=${out} -DSOX=${VELMORA_SOX}
              -DESPEAK=${VELMORA_ESPEAK} -DWORK=${VELMORA_CONTENT_WORK_DIR}/sound/${kind}/${stem}
              -P ${VELMORA_SOUND_TOOLS}/${script}
      DEPENDS ${dir}/${rel} ${VELMORA_SOUND_TOOLS}/${script} ${VELMORA_SOUND_TOOLS}/common.cmake
      COMMENT "Rendering sound/${kind}/${rel}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  set(sound_outputs ${outputs} PARENT_SCOPE)
endfunction()

velmora_render_sounds(effects sox render_effect.cmake sound/android)
velmora_render_sounds(music tune render_tune.cmake sound/android)
velmora_render_sounds(voice say render_voice.cmake sound/android)
velmora_render_sounds(minigames sox render_effect.cmake Minigames/Sound)
velmora_render_sounds(minigames tune render_tune.cmake Minigames/Sound)
velmora_asset_group(sound ${sound_outputs})
