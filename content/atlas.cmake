# Sprite atlases: content/atlas/<name>/*.svg, one frame "<file>.png" each, packed by
# velmora_atlaspack into assets/<output>.png and assets/<output>.plist, where <output> comes from
# content/atlas/<name>/atlas.json: {"output": "ui/ui_part_0", "rotate": false, "padding": 2,
# "maxSize": 2048} (only "output" is required).
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

set(atlas_root ${VELMORA_CONTENT_DIR}/atlas)
file(GLOB atlas_manifests CONFIGURE_DEPENDS ${atlas_root}/*/atlas.json)
set(atlas_outputs)
foreach(manifest ${atlas_manifests})
  get_filename_component(atlas_dir ${manifest} DIRECTORY)
  get_filename_component(atlas_name ${atlas_dir} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(READ ${manifest} manifest_text)
  string(JSON output ERROR_VARIABLE json_error GET ${manifest_text} output)
  if(json_error)
    message(FATAL_ERROR "${manifest}: needs a string member \"output\" (${json_error})")
  endif()
  set(pack_options)
  string(JSON rotate ERROR_VARIABLE no_value GET ${manifest_text} rotate)
  if(NOT no_value AND rotate)
    list(APPEND pack_options --rotate)
  endif()
  foreach(key padding maxSize)
    string(JSON value ERROR_VARIABLE no_value GET ${manifest_text} ${key})
    if(NOT no_value)
      string(REGEX REPLACE "([A-Z])" "-\\1" option ${key})
      string(TOLOWER ${option} option)
      list(APPEND pack_options --${option} ${value})
    endif()
  endforeach()

  file(GLOB frame_sources CONFIGURE_DEPENDS RELATIVE ${atlas_dir} ${atlas_dir}/*.svg)
  if(NOT frame_sources)
    message(FATAL_ERROR "${atlas_dir}: an atlas needs at least one SVG frame")
  endif()
  set(frames)
  foreach(rel ${frame_sources})
    get_filename_component(stem ${rel} NAME_WE)
    velmora_svg_to_png(${atlas_dir}/${rel} ${VELMORA_CONTENT_WORK_DIR}/atlas/${atlas_name}/${stem}.png frames)
  endforeach()
  set(base ${VELMORA_ASSETS_DIR}/${output})
  add_custom_command(OUTPUT ${base}.png ${base}.plist
    COMMAND velmora_atlaspack --output ${base} ${pack_options} ${frames}
    DEPENDS ${frames} ${manifest} velmora_atlaspack
    COMMENT "Packing atlas ${output}"
    VERBATIM)
  list(APPEND atlas_outputs ${base}.png ${base}.plist)
endforeach()
velmora_asset_group(atlas ${atlas_outputs})
